#include "engine/Triangulator.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<int> Triangulator::Triangulate(std::span<const Vector2> corners) {
  std::vector<int> triangles;
  const size_t n = corners.size();
  if (n < 3) return triangles;
  // Work counter-clockwise: a clockwise polygon is walked backwards.
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = corners[i], b = corners[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  if (area < 0) std::reverse(ring.begin(), ring.end());
  auto at = [&](size_t k) { return corners[static_cast<size_t>(ring[k])]; };

  size_t misses = 0;
  size_t i = 0;
  while (ring.size() > 3 && misses < ring.size()) {
    const size_t m = ring.size();
    const size_t prev = (i + m - 1) % m, next = (i + 1) % m;
    const Vector2 a = at(prev), b = at(i), c = at(next);
    const float turn = Cross(a, b, c);
    bool ear = turn > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      if (k == prev || k == i || k == next) continue;
      const Vector2 p = at(k);
      // A corner at the same place as one of the ear's is no obstacle.
      if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
      ear = !InTriangle(p, a, b, c);
    }
    if (ear || turn == 0) {
      // An ear is cut off; a corner on a straight stretch is dropped without a triangle.
      if (ear) triangles.insert(triangles.end(), {ring[prev], ring[i], ring[next]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      misses = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    ++misses;
    i = (i + 1) % m;
  }
  if (ring.size() == 3 && Cross(at(0), at(1), at(2)) > 0) triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  return triangles;
}

}  // namespace engine
