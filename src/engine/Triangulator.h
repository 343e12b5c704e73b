#pragma once
#include <span>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

// Ear clipping of a simple polygon given by its corners in order (either way round): indices
// of the corners, three per triangle, each triangle counter-clockwise in x-y. Fewer than
// three corners give no triangles; corners in a line give none for that stretch.
class Triangulator {
 public:
  static std::vector<int> Triangulate(std::span<const Vector2> corners);
};

}  // namespace engine
