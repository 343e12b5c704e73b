#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"

// The splash's component: remembers when the splash appeared (engine time). Nothing in the
// host reads it; scripts may.
class Logo : public engine::Component {
 public:
  void Awake() override { time = static_cast<float>(engine::Engine::Current().time().time()); }
  static inline float time = 0;
};
