#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

class Collider;

// Ray casts against the live colliders of the run. Main thread only.
class Physics {
 public:
  // Every layer but "Ignore Raycast" (2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  void Add(Collider* collider) { colliders_.push_back(collider); }
  void Remove(Collider* collider);

  // The nearest hit within `maxDistance` on a collider whose object's layer is in the mask.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = kDefaultRaycastLayers) const;
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = kDefaultRaycastLayers) const;

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace engine
