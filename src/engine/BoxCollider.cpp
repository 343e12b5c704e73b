#include "engine/BoxCollider.h"

#include <cmath>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Transform& t = sceneObject().transform();
  const Matrix4x4 toLocal = t.worldToLocalMatrix();
  // In the box's space the ray is a line p + d·s, s the world distance along the unit ray.
  const Vector3 p = toLocal.MultiplyPoint3x4(ray.origin());
  const Vector3 d = toLocal.MultiplyVector(ray.direction());
  const Vector3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
  float enter = -Mathf::Infinity, leave = Mathf::Infinity;
  int axis = -1;
  float sign = 0;
  const float origin[3] = {p.x, p.y, p.z}, dir[3] = {d.x, d.y, d.z};
  const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < mins[i] || origin[i] > maxs[i]) return std::nullopt;
      continue;
    }
    float a = (mins[i] - origin[i]) / dir[i], b = (maxs[i] - origin[i]) / dir[i];
    float faceSign = -1;  // entering through the minimum face
    if (a > b) {
      std::swap(a, b);
      faceSign = 1;
    }
    if (a > enter) {
      enter = a;
      axis = i;
      sign = faceSign;
    }
    leave = std::fmin(leave, b);
  }
  // A ray that starts inside the box does not hit it, as with every collider.
  if (enter > leave || enter < 0) return std::nullopt;
  const float s = enter;
  if (s > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.distance = s;
  hit.point = ray.GetPoint(s);
  Vector3 n;
  if (axis == 0) n = {sign, 0, 0};
  if (axis == 1) n = {0, sign, 0};
  if (axis == 2) n = {0, 0, sign};
  hit.normal = t.TransformDirection(n).normalized();
  hit.collider = ObjectRef<Collider>(const_cast<BoxCollider*>(this));
  return hit;
}

}  // namespace engine
