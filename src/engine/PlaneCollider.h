#pragma once
#include "engine/Collider.h"
#include "engine/Vector2.h"

namespace engine {

// A flat rectangle in its object's space through `center`, at right angles to `normal`
// (up by default, so it lies in x and z), `size` across (0 on an axis: without end), hit from
// either side.
class PlaneCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  Vector3 normal() const { return normal_; }
  void SetNormal(Vector3 n);
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
  // The plane's two axes in its object's space: across (size.x) and along (size.y).
  Vector3 axisU() const;
  Vector3 axisV() const;

 private:
  Vector3 center_;
  Vector3 normal_ = Vector3::up();
  Vector2 size_{10, 10};
};

}  // namespace engine
