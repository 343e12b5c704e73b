/*
 * Stores a line's positions and turns them into a triangle strip on each Draw. Positions are
 * brought to world space, measured, given a width and colour by their distance along the line, and
 * passed to the strip builder with the camera. Nothing is drawn without a camera or with fewer
 * than two positions.
 */
#include "engine/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/RenderContext.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) throw std::invalid_argument("a line has 0 or more positions, not " + std::to_string(count));
  // Growing keeps the existing positions; shrinking drops those at the end.
  positions_.resize(static_cast<size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    throw std::out_of_range("line position " + std::to_string(index) + " of " + std::to_string(positionCount()));
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    throw std::out_of_range("line position " + std::to_string(index) + " of " + std::to_string(positionCount()));
  }
  positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::Draw(RenderContext& context) {
  if (context.camera() == nullptr || positions_.size() < 2) return;
  const Matrix4x4& toWorld = sceneObject().transform().localToWorldMatrix();
  // Length along the line decides width and colour at each point.
  std::vector<Vector3> world;
  for (const Vector3& p : positions_) world.push_back(useWorldSpace_ ? p : toWorld.MultiplyPoint3x4(p));
  // Closing the loop repeats the first point, which is then drawn both at t = 0 and at t = 1.
  if (loop_) world.push_back(world.front());
  float total = 0;
  for (size_t i = 1; i < world.size(); ++i) total += Vector3::Distance(world[i - 1], world[i]);
  points_.clear();
  float run = 0;
  for (size_t i = 0; i < world.size(); ++i) {
    if (i > 0) run += Vector3::Distance(world[i - 1], world[i]);
    // Segments of length 3 and 1 give t = 0, 0.75 and 1. When all points coincide the total is 0,
    // and t stays 0 instead of dividing by it.
    const float t = total > 0 ? run / total : 0;
    points_.push_back({world[i], Mathf::LerpUnclamped(startWidth_, endWidth_, t) * widthMultiplier_,
                       Color::LerpUnclamped(startColor_, endColor_, t)});
  }
  strip_.Build(points_, capVertices_, *context.camera());
  // The points are already in world space, so the object's matrix must not be applied again.
  context.DrawTriangles(Matrix4x4::identity(), strip_.vertices(), strip_.indices(), material()->mainTexture().get(),
                        *material());
}

}  // namespace engine
