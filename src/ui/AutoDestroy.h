#pragma once
#include "engine/Component.h"

// Removes its scene object `time` seconds of game time after the component starts.
class AutoDestroy : public engine::Component {
 public:
  void Start() override;
  void release();

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  float time = 2;
};
