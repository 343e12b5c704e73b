#pragma once
#include <cstdint>

// One search node as a route hands it back: the cell, the movement cost from the start (g),
// the ordering cost from the start (sort_g), the estimate to the target (h) and the ordering
// key f = sort_g + h. Callers of a route use x, y and g; the rest is kept so that two searches
// can be compared node for node.
struct Item {
  int32_t x = 0;
  int32_t y = 0;
  int32_t g = 0;
  int32_t sort_g = 0;
  int32_t h = 0;
  int32_t f = 0;

  friend bool operator==(const Item&, const Item&) = default;
};
