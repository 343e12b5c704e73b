#pragma once
#include <cstdint>
#include <vector>

#include "map/Extra.h"
#include "map/Item.h"
#include "map/OpenList.h"
#include "map/PathCosts.h"

// The troop route search. Its rules decide the routes players see and are kept exactly:
// best first on f = sort_g + h with a Manhattan estimate, the open list sorted in full by the
// open list's own sort before every removal, the target accepted when first reached,
// impassable cells entered once and never improved, a node expanded only while its g is
// below the ceiling. What makes it fast is only how it keeps its state: per-cell arrays
// marked with a generation number instead of text keys and hash maps, nodes in one pool
// that is reused from search to search, and the sort run over keys and node numbers kept
// apart (OpenList).
//
// One PathSearch serves one thread; it keeps its arrays between searches.
class PathSearch {
 public:
  static constexpr int32_t MAX_COST = 100000;  // a cell that costs this much is impassable

  // 100 × the Manhattan distance: the estimate to the target.
  static int32_t Manhattan(int32_t x, int32_t y, int32_t tx, int32_t ty);

  // The route from the record's start to (tx, ty): one entry per cell entered, the target
  // last; empty for no route and for a target equal to the start. The record must have
  // been filled by Extra::Init, which keeps its codes inside the cost tables.
  std::vector<Item> Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty);

  // The calling thread's own search, whose arrays stay allocated between searches.
  static PathSearch& ForThisThread();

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
  OpenList open_;
};
