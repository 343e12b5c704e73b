#pragma once
#include <cstdint>
#include <vector>

#include "map/Item.h"

// What a finished job hands its callback, as plain data; the script binding turns it into
// the result table. A request with one target gives its route and the target; a request with
// a target list gives one route per target, in list order. An empty route means no route.
struct PathResult {
  bool is_list = false;
  std::vector<Item> route;
  int32_t tx = 0;
  int32_t ty = 0;
  std::vector<std::vector<Item>> routes;
};
