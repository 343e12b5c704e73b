/*
 * Picks one random turn at the start and applies it again on each update, so the object keeps
 * spinning at a constant step per frame.
 */
#include "map/RotatingItem.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace {
// A rotation drawn evenly from all rotations (Shoemake's method).
engine::Quaternion RandomRotation(engine::Random& random) {
  // u1 divides the unit length between two pairs of components and u2 and u3 are their angles. As
  // a² + b² = 1, the quaternion needs no normalising.
  const float u1 = random.value(), u2 = random.value() * 2 * engine::Mathf::PI, u3 = random.value() * 2 * engine::Mathf::PI;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}
}  // namespace

void RotatingItem::Start() { rotation = RandomRotation(engine::Engine::Current().random()).eulerAngles() * 0.05f; }

// The step is not scaled by elapsed time, so the spin speed follows the frame rate.
void RotatingItem::Update() { sceneObject().transform().Rotate(rotation, engine::Space::Self); }
