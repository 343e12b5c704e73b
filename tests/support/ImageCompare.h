#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A picture as tests compare it: RGBA bytes, rows from the bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint8_t At(int x, int y, int channel) const {
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                static_cast<size_t>(channel)];
  }
};

// Compares `actual` with the golden PNG at `golden`: every channel of every pixel within
// `tolerance`. On a difference it writes `<name>.actual.png` and `<name>.diff.png` (red where
// they differ) beside the test's working folder and returns what differs; "" when they match.
// With OUTPOST_UPDATE_GOLDEN=1 in the environment it writes `actual` as the golden instead.
std::string CompareWithGolden(const Picture& actual, const std::filesystem::path& golden, int tolerance = 0);

// The folder of the golden pictures in the source tree.
std::filesystem::path GoldenDir();

}  // namespace testing_support
