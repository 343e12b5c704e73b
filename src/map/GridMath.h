#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// The floor of a floating-point value as a 32-bit integer. A value without one (not a
// number, or outside the 32-bit range) gives the smallest 32-bit integer, as the
// processor's own conversion does, instead of undefined behaviour.
inline int32_t FloorToInt32(double value) {
  const double f = std::floor(value);
  if (!(f >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        f <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(f);
}
