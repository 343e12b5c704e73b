#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "map/Extra.h"
#include "map/Item.h"

namespace reference {

// The troop route search written out the plain way, to check the fast search against and to
// measure it by: text keys "x,y", hash maps for the open and closed sets, one allocation per
// node, and the full introspective sort of the open list over node pointers before every
// removal. It has its own cost tables and its own copy of the sort, so that a slip in the
// fast search's versions cannot hide in both.
class LiteralPathFinder {
 public:
  static constexpr int32_t MAX_COST = 100000;

  LiteralPathFinder() { Init(); }
  void Init();

  std::vector<Item> get_path(const Extra& extra, int32_t tx, int32_t ty) const;
  int32_t get_map_cost(int32_t x, int32_t y, const Extra& extra) const;
  static int32_t calc_manhatan(int32_t x, int32_t y, int32_t tx, int32_t ty);

 private:
  std::array<int32_t, 100> bu_cost{}, gong_cost{}, qi_cost{};
  std::array<int32_t, 3> bu_boat{}, gong_boat{}, qi_boat{};
};

// The open list's sort on its own, for tests of the sort: sorts `f` values (greater first)
// exactly as the search sorts its nodes, for a list whose storage capacity is `capacity`.
// Returns the order as indices into the input.
std::vector<int> LiteralSortOrder(const std::vector<int32_t>& f, size_t capacity);

}  // namespace reference
