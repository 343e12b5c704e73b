#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "map/Extra.h"
#include "map/Item.h"
#include "map/OpenList.h"
#include "map/PathCosts.h"
#include "map/WrappingMath.h"

// The troop route search. Its rules decide the routes players see and are kept exactly:
// best first on f = sort_g + h with a Manhattan estimate, the open list sorted in full by the
// open list's own sort before every removal, the target accepted when first reached,
// impassable cells entered once and never improved, a node expanded only while its g is
// below the ceiling. What makes it fast is only how it keeps its state: per-cell arrays
// marked with a generation number instead of text keys and hash maps, nodes in one pool
// that is reused from search to search, and an open list of (f, node) entries (OpenList).
//
// The open list is a parameter so that the benchmarks can run the same search over other
// renderings of its sort; the program uses PathSearch, over OpenList.
//
// One search object serves one thread; it keeps its arrays between searches.
template <class Open>
class BasicPathSearch {
 public:
  static constexpr int32_t MAX_COST = 100000;  // a cell that costs this much is impassable

  // 100 × the Manhattan distance: the estimate to the target.
  static int32_t Manhattan(int32_t x, int32_t y, int32_t tx, int32_t ty) {
    using namespace wrapping;
    return Mul(Add(Abs(Sub(x, tx)), Abs(Sub(y, ty))), 100);
  }

  // The route from the record's start to (tx, ty): one entry per cell entered, the target
  // last; empty for no route and for a target equal to the start. The record must have
  // been filled by Extra::Init, which keeps its codes inside the cost tables.
  std::vector<Item> Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty);

  // The calling thread's own search, whose arrays stay allocated between searches.
  static BasicPathSearch& ForThisThread() {
    thread_local BasicPathSearch search;
    return search;
  }

  // The open list, for benchmarks that look at what the search sorts.
  Open& open_list() { return open_; }

 private:
  struct Node {
    Item item;
    int32_t pre;  // index in nodes_, -1 for the start
  };
  struct Cell {
    uint32_t stamp;  // the cell's state below belongs to this search when it equals generation_
    int32_t node;    // its node, or -1
    uint8_t closed;
    uint8_t open;
  };

  void Reset(size_t cells);
  Cell& At(size_t index) {
    Cell& cell = cells_[index];
    if (cell.stamp != generation_) cell = Cell{generation_, -1, 0, 0};
    return cell;
  }
  bool AnyPassable(const Extra& extra, const PathCosts& costs) const;

  std::vector<Cell> cells_;
  uint32_t generation_ = 0;
  std::vector<Node> nodes_;
  Open open_;
};

using PathSearch = BasicPathSearch<OpenList>;
extern template class BasicPathSearch<OpenList>;

namespace path_search_detail {
// Neighbour offsets in visiting order for each direction.
inline constexpr int32_t kOrder[4][4][2] = {
    {{0, -1}, {-1, 0}, {1, 0}, {0, 1}},
    {{1, 0}, {0, 1}, {0, -1}, {-1, 0}},
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}},
    {{-1, 0}, {1, 0}, {0, 1}, {0, -1}},
};
}  // namespace path_search_detail

template <class Open>
void BasicPathSearch<Open>::Reset(size_t cells) {
  if (cells_.size() < cells) cells_.resize(cells, Cell{0, -1, 0, 0});
  if (++generation_ == 0) {  // wrapped: forget every old stamp
    std::fill(cells_.begin(), cells_.end(), Cell{0, -1, 0, 0});
    generation_ = 1;
  }
  nodes_.clear();
  open_.Clear();
}

template <class Open>
bool BasicPathSearch<Open>::AnyPassable(const Extra& extra, const PathCosts& costs) const {
  for (size_t i = 0; i < extra.map.size(); ++i) {
    if (costs.CellCost(extra.map[i], extra.boat, extra.cost[i]) < MAX_COST) return true;
  }
  return false;
}

template <class Open>
std::vector<Item> BasicPathSearch<Open>::Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty) {
  using namespace wrapping;
  if (tx == extra.fx && ty == extra.fy) return {};
  if (!extra.Contains(tx, ty)) return {};
  const size_t targetCell = extra.CellIndex(tx, ty);
  const int32_t targetCost = costs.CellCost(extra.map[targetCell], extra.boat, extra.cost[targetCell]);
  if (targetCost >= MAX_COST && !AnyPassable(extra, costs)) return {};
  const int32_t d = Manhattan(extra.fx, extra.fy, tx, ty);
  if (d == 100) return {Item{tx, ty, Mul(10, targetCost), 0, 0, 0}};

  Reset(extra.map.size());
  nodes_.push_back(Node{Item{extra.fx, extra.fy, 0, 0, d, d}, -1});
  open_.Append(d, 0);
  // The start counts as closed from the outset, so no neighbour steps back onto it. A start
  // outside the grid has no cell; no neighbour inside the grid can be it.
  if (extra.Contains(extra.fx, extra.fy)) {
    Cell& start = At(extra.CellIndex(extra.fx, extra.fy));
    start.node = 0;
    start.open = 1;
    start.closed = 1;
  }

  const auto& order = path_search_detail::kOrder[extra.direction >= 1 && extra.direction <= 3 ? extra.direction : 0];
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
      const int32_t x = Add(n.x, offset[0]);
      const int32_t y = Add(n.y, offset[1]);
      if (!extra.Contains(x, y)) continue;
      const size_t index = extra.CellIndex(x, y);
      Cell& cell = At(index);
      if (cell.closed) continue;
      const int32_t c = costs.CellCost(extra.map[index], extra.boat, extra.cost[index]);
      if (c >= MAX_COST) cell.closed = 1;
      const int32_t step = Mul(10, c);
      const int32_t sortG = Add(Add(n.sort_g, step), extra.sort_g[index]);
      if (cell.open) {
        Node& p = nodes_[static_cast<size_t>(cell.node)];
        if (sortG < p.item.sort_g) {
          p.pre = current;
          p.item.g = Add(n.g, step);
          p.item.sort_g = sortG;
          p.item.f = Add(p.item.h, sortG);
          open_.Rekey(cell.node, p.item.f);
        }
        continue;
      }
      const int32_t h = Manhattan(x, y, tx, ty);
      const auto node = static_cast<int32_t>(nodes_.size());
      nodes_.push_back(Node{Item{x, y, Add(n.g, step), sortG, h, Add(sortG, h)}, current});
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
