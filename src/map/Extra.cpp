/*
 * Checks a script's route request and copies it into the flat arrays that the searches index. Init
 * first fixes the grid size, then reads the fields and grids, and last tests terrain, boat and
 * targets against what it has read. Failures leave through Fail as exceptions, possibly with the
 * record half filled. As Init rewrites the arrays in place, no search may still be reading the
 * record when it is called.
 */
#include "map/Extra.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace {

// Being noreturn matters: the callers go on to dereference an optional right after a failed check.
[[noreturn]] void Fail(std::string_view what) {
  throw std::invalid_argument(fmt::format("CalcPath: {}", what));
}

bool Fits32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// `name` says where the value came from; it is only built when the value is bad.
template <class Name>
int32_t Int32(int64_t value, Name&& name) {
  if (!Fits32(value)) Fail(fmt::format("{} is {}, outside the 32-bit integer range", name(), value));
  return static_cast<int32_t>(value);
}

int32_t Required(const std::optional<int64_t>& value, std::string_view key) {
  if (!value) Fail(fmt::format("the request has no \"{}\"", key));
  return Int32(*value, [&] { return fmt::format("\"{}\"", key); });
}

// Every entry goes to its cell; cells without an entry stay 0.
void ReadGrid(const std::optional<std::vector<PathRequest::GridEntry>>& entries, std::string_view key,
              std::vector<int32_t>& grid, int32_t width, int32_t height) {
  if (!entries) Fail(fmt::format("the request has no \"{}\"", key));
  const auto cells = static_cast<int64_t>(grid.size());
  for (const auto& entry : *entries) {
    // Tested before the subtraction below, where index 0 would wrap to a huge size_t.
    if (entry.index < 1 || entry.index > cells) {
      Fail(fmt::format("\"{}\" has an entry at index {}, outside 1 to {} (a {} x {} grid)", key, entry.index,
                       cells, width, height));
    }
    // Script indexes start at 1. On a grid 10 wide, index 23 lands in element 22, which is cell
    // (2, 2). If an index occurs twice, the later entry wins.
    grid[static_cast<size_t>(entry.index - 1)] =
        Int32(entry.value, [&] { return fmt::format("\"{}\"[{}]", key, entry.index); });
  }
}

}  // namespace

void Extra::Init(const PathRequest& request, int32_t gridWidth, int32_t gridHeight) {
  // The product is taken in 64 bits so that it cannot overflow before the comparison: 50000 x
  // 50000 is 2500000000, above the 32-bit maximum, and is refused.
  if (gridWidth <= 0 || gridHeight <= 0 ||
      static_cast<int64_t>(gridWidth) * gridHeight > std::numeric_limits<int32_t>::max()) {
    Fail(fmt::format("the grid size FIELD_WIDTH x FIELD_HEIGHT = {} x {} is not usable", gridWidth, gridHeight));
  }
  width = gridWidth;
  height = gridHeight;
  const auto cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Clears what an earlier request left, because ReadGrid writes only the cells that have an
  // entry.
  map.assign(cells, 0);
  cost.assign(cells, 0);
  sort_g.assign(cells, 0);

  fx = Required(request.fx, "fx");
  fy = Required(request.fy, "fy");
  // Old targets must go together with their flags: one with calc_started still set would be passed
  // over by CalcPack::Run.
  target_list.clear();
  // A list takes precedence, and "tx" and "ty" are then not looked at. An empty list still counts
  // as a list.
  if (request.to_list) {
    is_list = true;
    target_list.reserve(request.to_list->size());
    for (size_t k = 0; k < request.to_list->size(); ++k) {
      const auto& entry = (*request.to_list)[k];
      auto coordinate = [&](const std::optional<int64_t>& value, std::string_view name) {
        if (!value) Fail(fmt::format("\"to_list\" entry {} has no \"{}\"", k + 1, name));
        return Int32(*value, [&] { return fmt::format("\"to_list\" entry {} \"{}\"", k + 1, name); });
      };
      Target& target = target_list.emplace_back();
      target.x = coordinate(entry.x, "x");
      target.y = coordinate(entry.y, "y");
    }
  } else {
    is_list = false;
    tx = Required(request.tx, "tx");
    ty = Required(request.ty, "ty");
  }
  ReadGrid(request.map, "map", map, width, height);
  ReadGrid(request.cost, "cost", cost, width, height);
  ReadGrid(request.sort_g, "sort_g", sort_g, width, height);
  max_g = Required(request.max_g, "max_g");
  type = Required(request.type, "type");
  boat = Required(request.boat, "boat");
  direction = Required(request.direction, "direction");

  // The cost tables know terrain codes 0 to 99 and boat levels 0 to 2; the boat table is
  // read only on water, so a higher level is harmless on a map without it.
  bool water = false;
  // Runs over the finished grid rather than the entries, so cells without an entry are seen as 0,
  // which is a valid code.
  for (size_t i = 0; i < cells; ++i) {
    if (map[i] < 0 || map[i] > 99) {
      Fail(fmt::format("\"map\"[{}] is {}; terrain codes are 0 to 99", i + 1, map[i]));
    }
    water = water || map[i] == 4;
  }
  if (water && boat > 2) {
    Fail(fmt::format("\"boat\" is {}, but the map has water (terrain 4) and boat levels are 0 to 2", boat));
  }
  // Contains relies on width and height, which were set above.
  if (is_list) {
    for (size_t k = 0; k < target_list.size(); ++k) {
      const Target& target = target_list[k];
      if (!Contains(target.x, target.y)) {
        Fail(fmt::format("\"to_list\" entry {} (x {}, y {}) lies outside the {} x {} grid", k + 1, target.x,
                         target.y, width, height));
      }
    }
  } else if (!Contains(tx, ty)) {
    Fail(fmt::format("the target (\"tx\" {}, \"ty\" {}) lies outside the {} x {} grid", tx, ty, width, height));
  }
}
