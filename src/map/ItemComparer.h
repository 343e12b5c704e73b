#pragma once
#include <cstdint>

#include "map/Item.h"

// The open list's order: the node with the greater f ranks first, equal f ranks equal, so
// after sorting the cheapest node is last. Negative: a ranks before b; positive: after.
struct ItemComparer {
  static int Compare(int32_t fa, int32_t fb) { return fa > fb ? -1 : (fa < fb ? 1 : 0); }
  int operator()(const Item& a, const Item& b) const { return Compare(a.f, b.f); }
};
