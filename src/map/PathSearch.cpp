#include "map/PathSearch.h"

#include <algorithm>

#include "map/WrappingMath.h"

namespace {

// Neighbour offsets in visiting order for each direction.
constexpr int32_t kOrder[4][4][2] = {
    {{0, -1}, {-1, 0}, {1, 0}, {0, 1}},
    {{1, 0}, {0, 1}, {0, -1}, {-1, 0}},
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}},
    {{-1, 0}, {1, 0}, {0, 1}, {0, -1}},
};

}  // namespace

int32_t PathSearch::Manhattan(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  return wrapping::Mul(wrapping::Add(wrapping::Abs(wrapping::Sub(x, tx)), wrapping::Abs(wrapping::Sub(y, ty))), 100);
}

PathSearch& PathSearch::ForThisThread() {
  thread_local PathSearch search;
  return search;
}

void PathSearch::Reset(size_t cells) {
  if (cells_.size() < cells) cells_.resize(cells, Cell{0, -1, 0, 0});
  if (++generation_ == 0) {  // wrapped: forget every old stamp
    std::fill(cells_.begin(), cells_.end(), Cell{0, -1, 0, 0});
    generation_ = 1;
  }
  nodes_.clear();
  open_.Clear();
}

bool PathSearch::AnyPassable(const Extra& extra, const PathCosts& costs) const {
  for (size_t i = 0; i < extra.map.size(); ++i) {
    if (costs.CellCost(extra.map[i], extra.boat, extra.cost[i]) < MAX_COST) return true;
  }
  return false;
}

std::vector<Item> PathSearch::Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty) {
  if (tx == extra.fx && ty == extra.fy) return {};
  if (!extra.Contains(tx, ty)) return {};
  const size_t targetCell = extra.CellIndex(tx, ty);
  const int32_t targetCost = costs.CellCost(extra.map[targetCell], extra.boat, extra.cost[targetCell]);
  if (targetCost >= MAX_COST && !AnyPassable(extra, costs)) return {};
  const int32_t d = Manhattan(extra.fx, extra.fy, tx, ty);
  if (d == 100) return {Item{tx, ty, wrapping::Mul(10, targetCost), 0, 0, 0}};

  Reset(extra.map.size());
  nodes_.push_back(Node{Item{extra.fx, extra.fy, 0, 0, d, d}, -1});
  open_.Append(d, 0);
  // The start counts as closed from the outset, so no neighbour steps back onto it. A start
  // outside the grid has no cell; no neighbour inside the grid can be it.
  const bool startInside = extra.Contains(extra.fx, extra.fy);
  if (startInside) {
    Cell& start = At(extra.CellIndex(extra.fx, extra.fy));
    start.node = 0;
    start.open = 1;
    start.closed = 1;
  }

  const auto& order = kOrder[extra.direction >= 1 && extra.direction <= 3 ? extra.direction : 0];
  int32_t found = -1;
  while (!open_.empty() && found < 0) {
    open_.Sort();
    const int32_t current = open_.PopLast();
    const Item n = nodes_[static_cast<size_t>(current)].item;
    if (extra.Contains(n.x, n.y)) {
      Cell& cell = At(extra.CellIndex(n.x, n.y));
      cell.closed = 1;
      cell.open = 0;
    }
    if (n.g >= extra.max_g) continue;
    for (const auto& offset : order) {
      const int32_t x = wrapping::Add(n.x, offset[0]);
      const int32_t y = wrapping::Add(n.y, offset[1]);
      if (!extra.Contains(x, y)) continue;
      const size_t index = extra.CellIndex(x, y);
      Cell& cell = At(index);
      if (cell.closed) continue;
      const int32_t c = costs.CellCost(extra.map[index], extra.boat, extra.cost[index]);
      if (c >= MAX_COST) cell.closed = 1;
      const int32_t step = wrapping::Mul(10, c);
      const int32_t sortG = wrapping::Add(wrapping::Add(n.sort_g, step), extra.sort_g[index]);
      if (cell.open) {
        Node& p = nodes_[static_cast<size_t>(cell.node)];
        if (sortG < p.item.sort_g) {
          p.pre = current;
          p.item.g = wrapping::Add(n.g, step);
          p.item.sort_g = sortG;
          p.item.f = wrapping::Add(p.item.h, sortG);
          open_.Rekey(cell.node, p.item.f);
        }
        continue;
      }
      const int32_t h = Manhattan(x, y, tx, ty);
      const auto node = static_cast<int32_t>(nodes_.size());
      nodes_.push_back(Node{Item{x, y, wrapping::Add(n.g, step), sortG, h, wrapping::Add(sortG, h)}, current});
      open_.Append(nodes_.back().item.f, node);
      cell.node = node;
      cell.open = 1;
      if (x == tx && y == ty) {
        found = node;
        break;
      }
    }
  }
  if (found < 0) return {};
  std::vector<Item> route;
  for (int32_t i = found; nodes_[static_cast<size_t>(i)].pre >= 0; i = nodes_[static_cast<size_t>(i)].pre) {
    route.push_back(nodes_[static_cast<size_t>(i)].item);
  }
  std::reverse(route.begin(), route.end());
  return route;
}
