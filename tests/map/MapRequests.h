/*
 * Builds path requests for tests from a short description of a map and a troop. Entries expands a
 * few changed cells into a full list of numbered grid entries, Request does this for terrain,
 * extra cost and penalty, and Record reads the request into an Extra directly, with the map's own
 * size instead of the finder's.
 */
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "map/Extra.h"
#include "map/PathRequest.h"

namespace map_test {

// A small map for a test: every cell terrain `terrain`, then the listed cells changed.
struct TestMap {
  int32_t width = 31;
  int32_t height = 25;
  int32_t terrain = 0;
  std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> cells;      // (x, y) -> terrain
  std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> penalties;  // (x, y) -> sort_g
  std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> costs;      // (x, y) -> extra cost
};

struct Troop {
  int32_t max_g = 100000000;
  int32_t type = 1;
  int32_t boat = 0;
  int32_t direction = 0;
};

// Indices count from 1, row by row: at width 31, cell (1, 2) is 2 * 31 + 1 = 63 in the grid and
// gets index 64. A listed cell must lie inside the grid, as nothing checks it here; of duplicates
// the last wins.
inline std::vector<PathRequest::GridEntry> Entries(
    const TestMap& m, int32_t fill, const std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>>& cells) {
  std::vector<int32_t> grid(static_cast<size_t>(m.width) * static_cast<size_t>(m.height), fill);
  for (const auto& [cell, value] : cells) grid[static_cast<size_t>(cell.second) * static_cast<size_t>(m.width) + static_cast<size_t>(cell.first)] = value;
  std::vector<PathRequest::GridEntry> entries;
  for (size_t i = 0; i < grid.size(); ++i) entries.push_back({static_cast<int64_t>(i + 1), grid[i]});
  return entries;
}

inline PathRequest Request(const TestMap& m, int32_t fx, int32_t fy, int32_t tx, int32_t ty, const Troop& t = {}) {
  PathRequest r;
  r.fx = fx;
  r.fy = fy;
  r.tx = tx;
  r.ty = ty;
  r.map = Entries(m, m.terrain, m.cells);
  r.cost = Entries(m, 0, m.costs);
  r.sort_g = Entries(m, 0, m.penalties);
  r.max_g = t.max_g;
  r.type = t.type;
  r.boat = t.boat;
  r.direction = t.direction;
  return r;
}

inline Extra Record(const TestMap& m, int32_t fx, int32_t fy, int32_t tx, int32_t ty, const Troop& t = {}) {
  Extra e;
  e.Init(Request(m, fx, fy, tx, ty, t), m.width, m.height);
  return e;
}

}  // namespace map_test
