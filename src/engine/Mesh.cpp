/*
 * Keeps the triangle, colour and coordinate lists consistent with the vertex list. The other
 * setters check against the current vertices, so SetVertices comes first when a mesh is filled.
 */
#include "engine/Mesh.h"

#include <stdexcept>
#include <string>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // One index out of range drops the whole list: going from 4 vertices to 3 clears it if any
  // triangle names vertex 3.
  for (int i : triangles_) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
      triangles_.clear();
      break;
    }
  }
  // A matching count keeps the old colours, even though the positions are new.
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    throw std::invalid_argument("a mesh's triangle list holds three indices per triangle, not " +
                                std::to_string(triangles.size()));
  }
  // All indices are checked before the assignment, so a throw leaves the old triangles in place.
  for (int i : triangles) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
      throw std::invalid_argument("triangle index " + std::to_string(i) + " names no vertex of " +
                                  std::to_string(vertices_.size()));
    }
  }
  triangles_ = std::move(triangles);
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    throw std::invalid_argument("a mesh needs one colour per vertex");
  }
  colors_ = std::move(colors);
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    throw std::invalid_argument("a mesh needs one texture coordinate per vertex");
  }
  uv_ = std::move(uv);
}

// The name survives.
void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  colors_.clear();
  uv_.clear();
}

}  // namespace engine
