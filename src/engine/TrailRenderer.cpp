/*
 * Keeps a timed list of the object's world positions and draws it as a strip behind the object.
 * LateUpdate drops samples past their lifetime before it appends a new one, so the list stays in
 * time order and expiry need only look at the front. Draw rebuilds the strip from that list.
 */
#include "engine/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/RenderContext.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::OnEnable() { trail_.clear(); }

void TrailRenderer::Expire(double now) {
  while (!trail_.empty() && now - trail_.front().time > static_cast<double>(time_)) trail_.pop_front();
}

void TrailRenderer::LateUpdate() {
  const double now = Engine::Current().time().time();
  Expire(now);
  if (!emitting_) return;
  const Vector3 here = sceneObject().transform().position();
  if (trail_.empty() || Vector3::Distance(trail_.back().position, here) >= minVertexDistance_) {
    trail_.push_back({here, now});
  }
}

void TrailRenderer::Draw(RenderContext& context) {
  if (context.camera() == nullptr || trail_.empty() || time_ <= 0) return;
  const double now = Engine::Current().time().time();
  points_.clear();
  auto add = [&](Vector3 p, double at) {
    // With a lifetime of 5, a point 2 seconds old has age 0.4, so widths 1 to 0 give 0.6 there.
    const float age = Mathf::Clamp01(static_cast<float>((now - at) / static_cast<double>(time_)));
    points_.push_back({p, Mathf::LerpUnclamped(startWidth_, endWidth_, age), Color::LerpUnclamped(startColor_, endColor_, age)});
  };
  for (const Sample& s : trail_) add(s.position, s.time);
  add(sceneObject().transform().position(), now);
  strip_.Build(points_, capVertices_, *context.camera());
  context.DrawTriangles(Matrix4x4::identity(), strip_.vertices(), strip_.indices(), material()->mainTexture().get(),
                        *material());
}

}  // namespace engine
