/*
 * Shapes a time fraction along an easing curve. Evaluate clamps the time, splits the enum value
 * into a curve family and a variant, and takes the family's accelerating curve from In. The other
 * two variants are mirrored from that curve, so a family needs only one formula.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Each "in" curve; "out" and "in-out" follow from it.
float In(Ease family, float t) {
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    // The power at t = 0 is 2^-10, not 0, so the start is pinned.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * Mathf::PI) / 0.3f);
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    default: return t;
  }
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  if (ease == Ease::Unset) ease = Ease::OutQuad;
  if (ease == Ease::Linear) return t;
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  if (index < 0 || index > static_cast<int>(Ease::InOutBounce) - static_cast<int>(Ease::InSine)) return t;
  // Relies on the enum listing in, out, in-out triples: OutCubic has index 7, 7 / 3 * 3 = 6 is
  // InCubic, and 7 % 3 = 1 selects the mirrored variant.
  const Ease family = static_cast<Ease>(static_cast<int>(Ease::InSine) + index / 3 * 3);
  switch (index % 3) {
    case 0: return In(family, t);
    case 1: return 1 - In(family, 1 - t);
    // InOutQuad at 0.75 reads In at 0.5, giving 1 - 0.25 / 2 = 0.875.
    default: return t < 0.5f ? In(family, t * 2) / 2 : 1 - In(family, (1 - t) * 2) / 2;
  }
}

}  // namespace engine
