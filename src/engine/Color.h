/*
 * Does channel-by-channel arithmetic on colours as plain values. No operator clamps, so sums and
 * products may leave 0..1; Color32 clamps them when it converts. Alpha is treated like the other
 * channels, except in grayscale, which ignores it.
 */
#pragma once
#include "engine/Mathf.h"

namespace engine {

// A colour of four float channels, normally 0 to 1 (values beyond are kept until written
// into a picture).
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  // Opaque by default, so Color{} equals black() and not clear().
  float a = 1;

  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // Compares floats exactly: nearly equal colours differ, and a colour with a NaN channel does not
  // equal itself.
  friend bool operator==(const Color&, const Color&) = default;
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
  friend Color operator*(float k, const Color& c) { return c * k; }

  // Perceived brightness.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  static Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // From 0.2 to 0.6 at t = 1.5 a channel reaches 0.8, where Lerp stops at 0.6.
  static Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
