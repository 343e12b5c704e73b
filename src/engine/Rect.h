/*
 * Stores a rectangle as a corner and a size, and works out its edges on demand. The size may be
 * negative: the edge accessors and the tests built on them sort the two sides, while position and
 * size return the fields as stored.
 */
#pragma once
#include <cmath>

#include "engine/Vector2.h"

namespace engine {

// An axis-aligned float rectangle: position (x, y) of its minimum corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

  friend bool operator==(const Rect&, const Rect&) = default;
  // With x = 10 and width = -4 the edges are 6 and 10.
  float xMin() const { return std::fmin(x, x + width); }
  float yMin() const { return std::fmin(y, y + height); }
  float xMax() const { return std::fmax(x, x + width); }
  float yMax() const { return std::fmax(y, y + height); }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }

  // Minimum edges inside, maximum edges outside.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons: rectangles that only share an edge do not overlap.
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

}  // namespace engine
