#pragma once
#include <array>
#include <cstdint>
#include <cstring>

namespace NetFrameWork {

// From this payload length on, building a keyed table first pays for itself.
inline constexpr int32_t kKeyedTableFrom = 512;

// out[i] = table[in[i]] for n bytes (in and out may be the same array). Eight bytes go through
// one load and one store, so the work is the table lookups alone.
inline void SubstituteBytes(const std::array<uint8_t, 256>& table, uint8_t* out, const uint8_t* in, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, in + i, 8);
    uint64_t result = 0;
    for (int b = 0; b < 8; ++b) result |= static_cast<uint64_t>(table[(word >> (8 * b)) & 0xFF]) << (8 * b);
    std::memcpy(out + i, &result, 8);
  }
  for (; i < n; ++i) out[i] = table[in[i]];
}

}  // namespace NetFrameWork
