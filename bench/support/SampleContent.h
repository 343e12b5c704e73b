#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench_support {

// Asset-like content: runs of words (scripts, manifests) between stretches of noise (images).
// The same seed gives the same bytes.
inline std::vector<uint8_t> SampleContent(size_t size, uint64_t seed = 88172645463325252ull) {
  static const char* words[] = {"local ", "function ", "return ", "end\n", "self.", "table.insert(", "0, ", "1, ",
                                "\"EVENT_UPDATE_PROGRESS\"", "if ", "then ", "nil", "main/ui/login", ".vbn", "|"};
  std::vector<uint8_t> out;
  out.reserve(size);
  uint64_t x = seed;
  auto next = [&] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  while (out.size() < size) {
    if (next() % 4 == 0) {
      for (int i = 0; i < 512 && out.size() < size; ++i) out.push_back(static_cast<uint8_t>(next()));
    } else {
      for (int i = 0; i < 200 && out.size() < size; ++i) {
        const char* w = words[next() % (sizeof words / sizeof *words)];
        for (; *w != '\0' && out.size() < size; ++w) out.push_back(static_cast<uint8_t>(*w));
      }
    }
  }
  return out;
}

}  // namespace bench_support
