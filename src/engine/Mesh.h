#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// Triangles over a list of vertices, each with an optional colour and texture coordinate.
// Shared by the mesh holders given it (std::shared_ptr).
class Mesh {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Changing the vertices keeps the triangles only if every index still names a vertex.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const { return triangles_; }
  // Three indices per triangle, each naming a vertex; throws std::invalid_argument otherwise.
  void SetTriangles(std::vector<int> triangles);
  // One per vertex, or none (white).
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  // One per vertex, or none (0, 0).
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);
  size_t vertexCount() const { return vertices_.size(); }
  void Clear();
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::string name_;
};

}  // namespace engine
