#pragma once
#include <cstdint>

#include "map/RouteSlot.h"

// One entry of a request's target list: the cell, whether its search has been queued, and
// the route once that search has finished.
struct Target {
  int32_t x = 0;
  int32_t y = 0;
  bool calc_started = false;
  RouteSlot result;
};
