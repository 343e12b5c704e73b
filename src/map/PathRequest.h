#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// A script's route request as its table holds it, read but not yet checked: every value as
// the table gave it (absent keys are empty), grids as the integer-keyed entries they had.
// Extra::Init checks it against the grid and fills a request record from it.
struct PathRequest {
  struct GridEntry {
    int64_t index = 0;  // counted from 1, row by row
    int64_t value = 0;
  };
  struct TargetEntry {
    std::optional<int64_t> x;
    std::optional<int64_t> y;
  };

  std::optional<int64_t> fx, fy;
  std::optional<std::vector<TargetEntry>> to_list;  // in the table's iteration order
  std::optional<int64_t> tx, ty;
  std::optional<std::vector<GridEntry>> map, cost, sort_g;
  std::optional<int64_t> max_g, type, boat, direction;
};
