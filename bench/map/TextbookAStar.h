#pragma once
#include <cstdint>
#include <vector>

#include "map/Extra.h"
#include "map/PathCosts.h"

// A textbook A* on the same grid and costs: a binary heap of (f, cell), a closed flag per
// cell, the route taken when the target leaves the heap. Its routes are its own (ties fall
// however the heap leaves them, no ceiling rules), so it only tells how fast a search of this
// kind can be, for comparison.
class TextbookAStar {
 public:
  // The number of cells on the route found, 0 for none.
  int Find(const Extra& extra, const PathCosts& costs, int32_t tx, int32_t ty);

 private:
  std::vector<int32_t> g_;
  std::vector<int32_t> from_;
  std::vector<uint8_t> closed_;
};
