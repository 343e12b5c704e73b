/*
 * Triangulates polygons given in either winding and checks the number of triangles, their winding
 * and the area they cover. A wrong split shows up as a clockwise triangle or as an area that
 * differs from the polygon's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Triangulator.h"

using engine::Triangulator;
using engine::Vector2;

namespace {

// Sums the triangles named by each three indices. The cross product is twice a triangle's signed
// area, so it must be positive for counter-clockwise corners, and a flat triangle fails too.
float Area(const std::vector<Vector2>& p, const std::vector<int>& t) {
  float sum = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector2 a = p[static_cast<size_t>(t[i])], b = p[static_cast<size_t>(t[i + 1])], c = p[static_cast<size_t>(t[i + 2])];
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(cross, 0) << "counter-clockwise";
    sum += cross / 2;
  }
  return sum;
}

TEST(Triangulator, SimplePolygonsEitherWayRoundCoverTheirArea) {
  struct Case {
    const char* what;
    std::vector<Vector2> corners;
    size_t triangles;
    float area;
  };
  // A simple polygon of n corners gives n - 2 triangles, the corner on a straight edge included: 5
  // corners, 3 triangles. An area of 0 skips the area check below.
  const Case cases[] = {
      {"a triangle", {{0, 0}, {4, 0}, {0, 3}}, 1, 6},
      {"a square, clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2, 4},
      {"an L (concave)", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 4, 5},
      {"a star (concave)", {{0, 3}, {1, 1}, {3, 1}, {1.5f, -0.5f}, {2, -3}, {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1}, {-1, 1}},
       8, 0},
      {"with a corner on a straight edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 3, 4},
      {"two corners", {{0, 0}, {1, 1}}, 0, 0},
      {"nothing", {}, 0, 0},
  };
  for (const auto& c : cases) {
    const std::vector<int> t = Triangulator::Triangulate(c.corners);
    EXPECT_EQ(t.size(), c.triangles * 3) << c.what;
    if (c.area > 0) {
      EXPECT_NEAR(Area(c.corners, t), c.area, 1e-4f) << c.what;
    }
  }
  // The star's area from the shoelace formula.
  const auto& star = cases[3].corners;
  // The star is listed clockwise, so the sum is -14.5 and needs fabs.
  float shoelace = 0;
  for (size_t i = 0; i < star.size(); ++i) {
    const Vector2 a = star[i], b = star[(i + 1) % star.size()];
    shoelace += (a.x * b.y - b.x * a.y) / 2;
  }
  EXPECT_NEAR(Area(star, Triangulator::Triangulate(star)), std::fabs(shoelace), 1e-4f);
}

}  // namespace
