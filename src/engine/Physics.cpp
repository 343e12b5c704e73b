/*
 * Answers ray casts by testing the registered colliders one by one, through pointers it does not
 * own. Raycast takes the first of RaycastAll's sorted hits, so both filter and order alike.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/SceneObject.h"

namespace engine {

void Physics::Remove(Collider* collider) { std::erase(colliders_, collider); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  // Negated so that NaN is turned away along with negative distances.
  if (!(maxDistance >= 0)) return hits;
  for (const Collider* c : colliders_) {
    if (!c->isActiveAndEnabled() || (layerMask >> c->sceneObject().layer() & 1u) == 0) continue;
    if (auto hit = c->Intersect(ray, maxDistance)) hits.push_back(*hit);
  }
  // Stable, so hits at equal distance keep the order their colliders were added in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace engine
