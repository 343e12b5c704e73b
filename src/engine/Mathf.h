/*
 * Stateless float and int helpers, in which the angle and ping-pong functions build on Repeat, and
 * the clamped interpolations on Clamp01.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The float helpers scripts and components share, with the engine's conventions: angles in
// degrees where a caller names them, interpolation parameters clamped unless the name says
// otherwise.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Also works for a falling range: from 10 to 0, the value 2 gives 0.8. Equal ends give 0 instead
  // of dividing by zero.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lands on it exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the values: about 0.001 near 1000. Close to zero only the tiny
    // Epsilon term is left.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  // floor makes negative values wrap upwards: -30 over 360 gives 330. The clamp catches rounding
  // just outside the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 within the period of 6 and gives 3 - |5 - 3| = 1, on the way
    // back down.
    return length - std::fabs(t - length);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // The shortest difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
  }
  // The result isn't wrapped: halfway from 350 to 10 is 360.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  // Halves go to the even neighbour, as the platform's rounding does.
  static float Round(float f) { return std::nearbyint(f); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
  // v & (v - 1) clears the lowest set bit: 8 leaves 0, 6 leaves 4.
  static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
  static int NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    // Doubles up to v, so 5 gives 8 and 8 stays 8. It stops at 1 << 30, the largest power of two
    // an int holds, and larger inputs get that value.
    int p = 1;
    while (p < v && p < (1 << 30)) p <<= 1;
    return p;
  }
};

}  // namespace engine
