/*
 * Normalizes the direction whenever one is given, so the distance passed to GetPoint is a length
 * along the ray and not a multiple of the caller's vector.
 */
#pragma once
#include "engine/Vector3.h"

namespace engine {

// A half line from an origin along a unit direction.
struct Ray {
  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  Vector3 origin() const { return origin_; }
  Vector3 direction() const { return direction_; }
  void SetOrigin(Vector3 o) { origin_ = o; }
  void SetDirection(Vector3 d) { direction_ = d.normalized(); }
  // A negative distance gives a point behind the origin.
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }
  friend bool operator==(const Ray&, const Ray&) = default;

 private:
  Vector3 origin_;
  Vector3 direction_ = Vector3::forward();
};

}  // namespace engine
