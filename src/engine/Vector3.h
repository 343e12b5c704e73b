/*
 * Arithmetic on triples of floats for positions, directions and scales. Apart from += and -=,
 * which change the left side, operations return new values. Lengths and angles build on
 * sqrMagnitude and Dot, and the projections and the reflection on Dot; near-zero vectors get a
 * fixed answer in normalized, Project and Angle.
 */
#pragma once
#include <cmath>

#include "engine/Mathf.h"

namespace engine {

// A 3-component float vector. World space is left-handed: x right, y up, z forward.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  friend bool operator==(const Vector3&, const Vector3&) = default;
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
  friend Vector3 operator*(float k, Vector3 v) { return v * k; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of the operands sets the sign: right() by up() gives forward(), up() by right()
    // gives back(). Parallel vectors give zero.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float m = d.magnitude();
    // A negative maxDistance moves away from the target; the test for 0 keeps that case from
    // dividing by zero when both points are equal.
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    // This is the squared length, so onNormal need not be a unit vector: (3, 4, 0) on (2, 0, 0)
    // gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    const float n = Dot(onNormal, onNormal);
    return n < 1e-15f ? zero() : onNormal * (Dot(v, onNormal) / n);
  }
  // Takes away the part along the normal: (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). A
  // near-zero normal leaves v unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Needs a unit normal, as nothing divides by its length: (1, -1, 0) off (0, 1, 0) gives (1, 1,
  // 0).
  static Vector3 Reflect(Vector3 direction, Vector3 normal) { return direction - normal * (2.0f * Dot(normal, direction)); }
  // The unsigned angle between the two in degrees.
  static float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A near-zero vector has no direction to measure, so the angle is given as 0 instead of
    // dividing.
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};

}  // namespace engine
