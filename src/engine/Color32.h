/*
 * Converts between float colours and bytes, and blends bytes directly.
 */
#pragma once
#include <cstdint>

#include "engine/Color.h"

namespace engine {

// A colour of four 8-bit channels, as pictures store it.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  friend bool operator==(const Color32&, const Color32&) = default;

  // Each channel clamped to 0..1 (NaN as 0), times 255, rounded.
  static uint8_t ToByte(float channel) {
    // The negated test also catches NaN, which fails every ordering comparison; channel <= 0 would
    // let it through.
    if (!(channel > 0)) return 0;
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
  }
  static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  Color ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  static Color32 Lerp(const Color32& x, const Color32& y, float t) {
    // Keeps t within 0..1 so that each mix stays between its two bytes and fits the cast back.
    t = Mathf::Clamp01(t);
    auto mix = [t](uint8_t p, uint8_t q) {
      // Truncates where ToByte rounds: 0 to 255 at t = 0.5 gives 127.5, stored as 127.
      return static_cast<uint8_t>(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
  }
};

}  // namespace engine
