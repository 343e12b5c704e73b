/*
 * Plain arithmetic on pairs of floats; the operators and static helpers return new values and
 * leave their operands alone. Length, distance, angle and stepping towards a target build on
 * sqrMagnitude. normalized, MoveTowards and Angle guard against a zero length, while operator/
 * divides without a test.
 */
#pragma once
#include <cmath>

#include "engine/Mathf.h"

namespace engine {

// A 2-component float vector (screen positions, scroll deltas, texture coordinates).
struct Vector2 {
  float x = 0;
  float y = 0;

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  friend bool operator==(const Vector2&, const Vector2&) = default;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float k) const { return {x * k, y * k}; }
  Vector2 operator/(float k) const { return {x / k, y / k}; }
  friend Vector2 operator*(float k, Vector2 v) { return v * k; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    const float m = magnitude();
    // Lengths of 1e-5 or less give zero, as their direction would be mostly rounding error; (3, 4)
    // gives (0.6, 0.8).
    return m > 1e-5f ? *this / m : zero();
  }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t is not limited, so overshooting easings can pass b: 1.1 between 0 and 10 gives 11.
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 d = target - current;
    const float m = d.magnitude();
    // Returning the target itself prevents both a step past it and a division by zero. From (0, 0)
    // to (3, 4) with a step of 2, m is 5 and the result is (1.2, 1.6).
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
  }
  // The unsigned angle between the two in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};

}  // namespace engine
