#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"

namespace engine {

class Physics;

// A shape of its object that rays can hit. Registered with the engine's Physics while it
// exists; only live colliders (enabled, on an active object) are hit.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // The nearest point where the world-space ray meets the shape within `maxDistance`, or none.
  virtual std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const = 0;
  bool HasFrameCallbacks() const override { return false; }

 private:
  Physics& physics_;
};

}  // namespace engine
