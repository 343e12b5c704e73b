/*
 * Holds a small value type for four floats whose operators each return a new vector, so calls can
 * be chained without changing their operands. The length helpers build on one another: Distance
 * and normalized go through magnitude, which goes through sqrMagnitude. All four components count
 * equally, w included.
 */
#pragma once
#include <cmath>

#include "engine/Mathf.h"

namespace engine {

// A 4-component float vector (homogeneous points, packed parameters).
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }

  // Compares the components exactly, with no tolerance, so results that differ by rounding are
  // unequal.
  friend bool operator==(const Vector4&, const Vector4&) = default;
  Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vector4 operator-() const { return {-x, -y, -z, -w}; }
  Vector4 operator*(float k) const { return {x * k, y * k, z * k, w * k}; }
  Vector4 operator/(float k) const { return {x / k, y / k, z / k, w / k}; }
  friend Vector4 operator*(float k, Vector4 v) { return v * k; }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    const float m = magnitude();
    // A length of 1e-5 or less gives zero instead of a huge or undefined quotient. (3, 0, 4, 0)
    // has length 5 and gives (0.6, 0, 0.8, 0).
    return m > 1e-5f ? *this / m : zero();
  }
  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

}  // namespace engine
