#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// Spins its object: at start it picks `rotation`, the Euler angles of a random rotation times
// 0.05 (0 to 18 degrees on each axis), and turns by it about its own axes every frame.
class RotatingItem : public engine::Component {
 public:
  engine::Vector3 rotation;

  void Start() override;
  void Update() override;
};
