/*
 * Finds where a ray crosses the plane in world space, then takes that point back to object space
 * to hold it against the size along axisU and axisV.
 */
#include "engine/PlaneCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void PlaneCollider::SetNormal(Vector3 n) {
  if (n.sqrMagnitude() < 1e-12f) throw std::invalid_argument("a plane's normal cannot be zero");
  normal_ = n.normalized();
}

Vector3 PlaneCollider::axisU() const {
  // With the normal up this gives right, and axisV gives forward. A normal along forward makes the
  // product vanish, so up steps in.
  Vector3 u = Vector3::Cross(normal_, Vector3::forward());
  if (u.sqrMagnitude() < 1e-6f) u = Vector3::Cross(normal_, Vector3::up());
  return u.normalized();
}

Vector3 PlaneCollider::axisV() const { return Vector3::Cross(axisU(), normal_).normalized(); }

std::optional<RaycastHit> PlaneCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Transform& t = sceneObject().transform();
  const Vector3 point = t.TransformPoint(center_);
  const Vector3 n = t.TransformVector(normal_).normalized();
  const float facing = Vector3::Dot(n, ray.direction());
  // A ray running along the plane would divide by nearly zero below.
  if (std::fabs(facing) < 1e-9f) return std::nullopt;
  // From 5 above a level plane, looking straight down: -5 / -1 = 5. A negative result lies behind
  // the origin.
  const float s = Vector3::Dot(point - ray.origin(), n) / facing;
  if (s < 0 || s > maxDistance) return std::nullopt;
  const Vector3 at = ray.GetPoint(s);
  const Vector3 local = t.InverseTransformPoint(at) - center_;
  // A size of 10 accepts -5 to 5 from the centre.
  if (size_.x > 0 && std::fabs(Vector3::Dot(local, axisU())) > size_.x * 0.5f) return std::nullopt;
  if (size_.y > 0 && std::fabs(Vector3::Dot(local, axisV())) > size_.y * 0.5f) return std::nullopt;
  RaycastHit hit;
  hit.point = at;
  hit.distance = s;
  hit.normal = facing < 0 ? n : -n;  // the side the ray came from
  hit.collider = ObjectRef<Collider>(const_cast<PlaneCollider*>(this));
  return hit;
}

}  // namespace engine
