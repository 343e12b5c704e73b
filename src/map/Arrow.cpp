/*
 * Moves its object by elapsed fixed time: Start works out the height of the arc, and FixedUpdate
 * scales it by a sine on each step until is_end is set.
 */
#include "map/Arrow.h"

#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

void Arrow::Start() {
  engine::Transform& t = sceneObject().transform();
  t.SetLocalPosition(from);
  len = engine::Vector3::Distance(from, to);
  height = fixed_height < 0 ? fixed_height : -(len * height_rate);
  auto* trail = sceneObject().GetComponent<engine::TrailRenderer>();
  if (trail == nullptr) throw std::runtime_error("an Arrow needs a TrailRenderer on its object");
  trail->SetTime(span_time * 0.8f);
}

void Arrow::FixedUpdate() {
  if (is_end) return;
  dTime += static_cast<float>(engine::Engine::Current().time().fixedDeltaTime());
  engine::Vector3 p = from + (to - from) * (dTime / span_time);
  // Replaces the interpolated z. A distance of 10 at rate 0.3 gives height -3, reached halfway,
  // where the sine is 1.
  p.z = height * std::sin(dTime / span_time * engine::Mathf::PI);
  sceneObject().transform().SetLocalPosition(p);
  if (dTime >= span_time) is_end = true;
}
