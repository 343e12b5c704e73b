/*
 * Turns a list of points into a camera-facing triangle band. Build drops repeated points, finds a
 * sideways direction for each segment, blends those at the corners, and emits two vertices per
 * point. Cap then adds the round ends after the band. Each Build clears the earlier vertices and
 * indices, so callers must use them before building again.
 */
#include "engine/StripBuilder.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Vector3 StripBuilder::ViewDirection(const Camera& camera, Vector3 at) const {
  const Transform& eye = camera.sceneObject().transform();
  // An orthographic camera looks along the same direction everywhere, so the point does not
  // matter.
  if (camera.orthographic()) return eye.forward();
  const Vector3 d = (at - eye.position()).normalized();
  // A point exactly at the camera has no direction of its own.
  return d == Vector3::zero() ? eye.forward() : d;
}

void StripBuilder::Build(std::span<const Point> points, int capVertices, const Camera& camera) {
  vertices_.clear();
  indices_.clear();
  sides_.clear();
  // Points that repeat their predecessor add nothing.
  std::vector<Point> path;
  for (const Point& p : points) {
    if (path.empty() || (p.position - path.back().position).sqrMagnitude() > 1e-12f) path.push_back(p);
  }
  // A single distinct point has no direction, so the result stays empty and no caps are drawn.
  if (path.size() < 2) return;
  // The unit side of each segment: across it and across the line of sight.
  std::vector<Vector3> segmentSide(path.size() - 1);
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vector3 along = (path[i + 1].position - path[i].position).normalized();
    Vector3 side = Vector3::Cross(along, ViewDirection(camera, path[i].position)).normalized();
    // A segment along the line of sight gives a zero cross product. Reusing the previous side
    // keeps the band from twisting there.
    if (side == Vector3::zero()) side = i > 0 ? segmentSide[i - 1] : Vector3::up();  // seen end-on
    segmentSide[i] = side;
  }
  for (size_t i = 0; i < path.size(); ++i) {
    Vector3 side;
    if (i == 0) {
      side = segmentSide.front();
    } else if (i + 1 == path.size()) {
      side = segmentSide.back();
    } else {
      // A corner: halfway between the two segments' sides, kept at the full width.
      const Vector3 mid = (segmentSide[i - 1] + segmentSide[i]).normalized();
      const float c = Vector3::Dot(mid, segmentSide[i]);
      // c is the cosine of half the turn. At a right-angle corner it is about 0.707, so the side
      // grows to about 1.414 and the band keeps its width. The floor of 0.25 limits the spike at
      // sharp turns to four times the half width. When the path doubles back the two sides cancel,
      // and the segment's own side is used.
      side = mid == Vector3::zero() ? segmentSide[i] : mid / std::fmax(c, 0.25f);
    }
    const Vector3 offset = side * (path[i].width * 0.5f);
    vertices_.push_back({path[i].position + offset, path[i].color, {0, 1}});
    vertices_.push_back({path[i].position - offset, path[i].color, {0, 0}});
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1, so a is the first vertex of the previous point.
      // Pushing anything else between the pairs would break this numbering.
      const int a = static_cast<int>(2 * (i - 1));
      indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  if (capVertices > 0) {
    const Vector3 startOut = (path[0].position - path[1].position).normalized();
    const Vector3 endOut = (path.back().position - path[path.size() - 2].position).normalized();
    Cap(path.front(), startOut, segmentSide.front(), capVertices);
    Cap(path.back(), endOut, segmentSide.back(), capVertices);
  }
}

void StripBuilder::Cap(const Point& end, Vector3 outward, Vector3 side, int corners) {
  // A half disc from +side round through the outward direction to -side, as a fan.
  const float r = end.width * 0.5f;
  const int centre = static_cast<int>(vertices_.size());
  vertices_.push_back({end.position, end.color, {0, 0.5f}});
  // Two cap corners make three steps of 60 degrees. The first and last rim points fall on the
  // band's own edges.
  const int steps = corners + 1;
  for (int k = 0; k <= steps; ++k) {
    const float angle = Mathf::PI * static_cast<float>(k) / static_cast<float>(steps);
    const Vector3 dir = side * std::cos(angle) + outward * std::sin(angle);
    vertices_.push_back({end.position + dir * r, end.color, {0, 0.5f}});
    // Rim point k sits at centre + 1 + k, so this triangle joins rim points k - 1 and k to the
    // centre.
    if (k > 0) indices_.insert(indices_.end(), {centre, centre + k, centre + k + 1});
  }
}

}  // namespace engine
