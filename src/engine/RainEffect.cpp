/*
 * Simulates falling drops inside a box in the object's local space and draws them as thin fading
 * quads. Update picks a new wind when the current one runs out, matches the number of drops to the
 * intensity, then moves and wraps them. Draw only reads those positions, and leans the streaks
 * with the same wind and fall speed that moved them.
 */
#include "engine/RainEffect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/RenderContext.h"
#include "engine/Transform.h"

namespace engine {

void RainEffect::PickWind() {
  Engine& e = Engine::Current();
  // The ends are sorted first, so a range given backwards works too.
  const float lo = std::fmin(windRange_.x, windRange_.y), hi = std::fmax(windRange_.x, windRange_.y);
  wind_ = e.random().Range(lo, hi);
  const float wait = e.random().Range(std::fmin(windInterval_.x, windInterval_.y), std::fmax(windInterval_.x, windInterval_.y));
  nextWind_ = static_cast<float>(e.time().time()) + wait;
}

// The first fill passes true to spread drops over the full height; later drops start at the top
// face.
Vector3 RainEffect::NewDrop(bool anywhere) {
  Random& r = Engine::Current().random();
  const float top = area_.y * 0.5f;
  return {r.Range(-area_.x * 0.5f, area_.x * 0.5f), anywhere ? r.Range(-top, top) : top,
          r.Range(-area_.z * 0.5f, area_.z * 0.5f)};
}

void RainEffect::Update() {
  Engine& e = Engine::Current();
  if (nextWind_ < 0 || static_cast<float>(e.time().time()) >= nextWind_) PickWind();
  const float dt = static_cast<float>(e.time().deltaTime());
  // Half intensity with 400 drops at most gives 200.
  const size_t wanted = static_cast<size_t>(std::lround(intensity_ * static_cast<float>(maxDrops_)));
  // Drops come and go a few at a time when the intensity changes; the first fill is spread out.
  const bool first = drops_.empty();
  while (drops_.size() < wanted) drops_.push_back(NewDrop(first));
  if (drops_.size() > wanted) drops_.resize(wanted);
  // A wind of 40 with z at 150 drifts 6 units per second.
  const float drift = wind_ * windRange_.z / 1000.0f;
  const float halfWidth = area_.x * 0.5f;
  for (Vector3& d : drops_) {
    d.y -= fallSpeed_ * dt;
    d.x += drift * dt;
    // Shifting by a whole width brings the drop in at the opposite side without bunching drops at
    // the edge.
    if (d.x > halfWidth) d.x -= area_.x;
    if (d.x < -halfWidth) d.x += area_.x;
    if (d.y < -area_.y * 0.5f) d = NewDrop(false);
  }
}

void RainEffect::Draw(RenderContext& context) {
  if (drops_.empty()) return;
  // Each drop a thin streak along its motion.
  const Vector3 motion = Vector3{wind_ * windRange_.z / 1000.0f, -fallSpeed_, 0}.normalized();
  const Vector3 along = motion * dropLength_;
  // Perpendicular to the motion in the XY plane, half a width to either side.
  const Vector3 across = Vector3{-motion.y, motion.x, 0} * (dropWidth_ * 0.5f);
  std::vector<RenderContext::Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(drops_.size() * 4);
  indices.reserve(drops_.size() * 6);
  Color tail = color_;
  // The head at the drop's position keeps its colour, and the trailing end fades to nothing.
  tail.a = 0;
  for (const Vector3& d : drops_) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({d - across, color_, {}});
    vertices.push_back({d + across, color_, {}});
    vertices.push_back({d - along + across, tail, {}});
    vertices.push_back({d - along - across, tail, {}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  context.DrawTriangles(sceneObject().transform().localToWorldMatrix(), vertices, indices, nullptr, *material());
}

}  // namespace engine
