#pragma once
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/RenderContext.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;

// The triangles of a line through world points, facing the camera: a band of the given width
// at each point (colour and width vary along it), with round caps of `capVertices` corners at
// both ends. Line and trail renderers draw through it.
class StripBuilder {
 public:
  struct Point {
    Vector3 position;
    float width;
    Color color;
  };

  void Build(std::span<const Point> points, int capVertices, const Camera& camera);

  const std::vector<RenderContext::Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  Vector3 ViewDirection(const Camera& camera, Vector3 at) const;
  void Cap(const Point& end, Vector3 outward, Vector3 side, int corners);

  std::vector<RenderContext::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vector3> sides_;
};

}  // namespace engine
