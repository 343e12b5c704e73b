/*
 * Finds where a screen point falls on a rectangle by meeting a ray with the rectangle's plane. The
 * containment test builds on the local point, which builds on the world point, so a ray that
 * misses the plane passes up as an empty result and ends as false. WorldToScreenPoint goes the
 * other way, from world to screen.
 */
#include "engine/RectTransformUtility.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Ray.h"
#include "engine/RectTransform.h"

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
  // Without a camera the ray starts far back on z, so that rectangles at ordinary depths lie ahead
  // of it.
  const Ray ray = camera != nullptr ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                                    : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3::forward());
  const Vector3 normal = rect.rotation() * Vector3::back();
  const float facing = Vector3::Dot(ray.direction(), normal);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // The normal's sign cancels out, so both faces can be hit. From z = -100000 to an unrotated
  // rectangle at z = 0 this gives 100000.
  const float distance = Vector3::Dot(rect.position() - ray.origin(), normal) / facing;
  return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
  const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  // Local space has the pivot at its origin, the same frame as rect().
  const Vector3 local = rect.InverseTransformPoint(*world);
  return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  if (!local) return false;
  const Rect& r = rect.rect();
  // Both edges count: a point on the border of two touching rectangles is in both.
  return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() && local->y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (camera == nullptr) return {worldPoint.x, worldPoint.y};
  const Vector3 p = camera->WorldToScreenPoint(worldPoint);
  return {p.x, p.y};
}

}  // namespace engine
