#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/PathRequest.h"
#include "map/Target.h"

// The request record: one route request as the searches read it. Records are reused from
// request to request (TroopPathFinder's extra_queue), so Init overwrites every field.
//
// The grids hold width × height cells row by row: cell (x, y) is at y × width + x, which is
// also entry y × width + x + 1 of the script's table. The record keeps the grid size it was
// read with, so a later SetSize cannot make a running search read past its grids.
class Extra {
 public:
  bool is_list = false;
  int32_t fx = 0;
  int32_t fy = 0;
  int32_t tx = 0;
  int32_t ty = 0;
  std::vector<Target> target_list;
  std::vector<int32_t> map;     // terrain codes, 0 to 99
  std::vector<int32_t> cost;    // extra cost of each cell
  std::vector<int32_t> sort_g;  // ordering penalty of each cell
  int32_t max_g = 0;
  int32_t type = 0;
  int32_t boat = 0;
  int32_t direction = 0;
  int32_t width = 0;
  int32_t height = 0;

  // Fills the record from a request for a width × height grid. Throws std::invalid_argument
  // naming the key and the value when the request is one no search could answer: a missing
  // key, a value outside 32 bits, a grid entry outside the grid, a terrain code outside
  // 0 to 99, a boat level above 2 on a map with water (terrain 4), a target outside the
  // grid. A start outside the grid is accepted: the search skips its neighbours outside.
  // After a throw the record holds nothing usable until the next successful Init.
  void Init(const PathRequest& request, int32_t gridWidth, int32_t gridHeight);

  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  size_t CellIndex(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};
