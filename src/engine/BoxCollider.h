#pragma once
#include "engine/Collider.h"

namespace engine {

// A box in its object's space: `center` and `size` there, turned and scaled with the object.
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s) { size_ = s; }

  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
