#pragma once
#include <cstdint>

// Route costs are summed in 32-bit two's-complement arithmetic that wraps: that wrapping is
// part of what a route is. These keep a request with absurd values defined behaviour instead
// of an overflow.
namespace wrapping {
inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t Abs(int32_t a) { return a < 0 ? Sub(0, a) : a; }
}  // namespace wrapping
