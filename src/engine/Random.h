#pragma once
#include <cstdint>

namespace engine {

// The engine's random generator (xoshiro256**). Seeded from the system once per process;
// tests seed it to make a run repeatable.
class Random {
 public:
  Random();
  explicit Random(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t NextUInt64();
  uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform in [0, 1].
  float value();

 private:
  uint64_t s_[4] = {};
};

}  // namespace engine
