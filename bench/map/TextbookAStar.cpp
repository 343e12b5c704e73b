/*
 * Searches the grid in four directions from the record's start, keeping the best cost per cell in
 * g_ and the cell it was reached from in from_. All three arrays are refilled on each call, so an
 * object can be used again for a grid of another size.
 */
#include "TextbookAStar.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

int TextbookAStar::Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty) {
  if (!extra.Contains(extra.fx, extra.fy) || !extra.Contains(tx, ty)) return 0;
  const size_t cells = extra.map.size();
  g_.assign(cells, std::numeric_limits<int32_t>::max());
  from_.assign(cells, -1);
  closed_.assign(cells, 0);
  using Entry = std::pair<int64_t, int32_t>;  // f, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const auto start = static_cast<int32_t>(extra.CellIndex(extra.fx, extra.fy));
  const auto target = static_cast<int32_t>(extra.CellIndex(tx, ty));
  g_[static_cast<size_t>(start)] = 0;
  open.emplace(0, start);
  while (!open.empty()) {
    const int32_t cell = open.top().second;
    open.pop();
    // A cell is pushed again whenever its cost improves, so older entries for it surface later and
    // are dropped here.
    if (closed_[static_cast<size_t>(cell)]) continue;
    closed_[static_cast<size_t>(cell)] = 1;
    if (cell == target) break;
    const int32_t x = cell % extra.width, y = cell / extra.width;
    const int32_t next[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
    for (const auto& n : next) {
      if (!extra.Contains(n[0], n[1])) continue;
      const size_t i = extra.CellIndex(n[0], n[1]);
      if (closed_[i]) continue;
      const int32_t c = costs.CellCost(extra.map[i], extra.boat, extra.cost[i]);
      // A cost of 100000 or more blocks a cell, unless it is the target.
      if (c >= 100000 && static_cast<int32_t>(i) != target) continue;
      const int32_t g = g_[static_cast<size_t>(cell)] + 10 * c;
      // A cell whose own cost has reached max_g is not extended.
      if (g >= g_[i] || g_[static_cast<size_t>(cell)] >= extra.max_g) continue;
      g_[i] = g;
      from_[i] = cell;
      // With g 300 and a target 3 columns and 2 rows away, f is 300 + 100 * 5 = 800.
      open.emplace(static_cast<int64_t>(g) + 100 * (std::abs(n[0] - tx) + std::abs(n[1] - ty)), static_cast<int32_t>(i));
    }
  }
  int steps = 0;
  if (!closed_[static_cast<size_t>(target)]) return 0;
  // The start keeps -1 and ends the walk uncounted, so a target equal to the start gives 0.
  for (int32_t c = target; from_[static_cast<size_t>(c)] >= 0 && steps <= static_cast<int>(cells); c = from_[static_cast<size_t>(c)]) ++steps;
  return steps;
}
