#pragma once
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  ObjectRef<Collider> collider;
};

}  // namespace engine
