/*
 * Checks a rendered picture against a stored PNG, or replaces that PNG when the environment asks
 * for it. The comparison decodes the golden, requires equal sizes, then builds a difference
 * picture while it counts the pixels out of tolerance. Files are written only when something
 * differs, and the returned text is the whole verdict.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/ImageCodec.h"

namespace testing_support {

namespace {
void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

std::filesystem::path GoldenDir() { return std::filesystem::path(OUTPOST_TEST_SOURCE_DIR) / "golden"; }

std::string CompareWithGolden(const Picture& actual, const std::filesystem::path& golden, int tolerance) {
  const char* update = std::getenv("OUTPOST_UPDATE_GOLDEN");
  // Only the exact value "1" switches to writing; nothing is compared then and the result counts
  // as a match.
  if (update != nullptr && std::string(update) == "1") {
    Write(golden, engine::ImageCodec::EncodePNG(actual.width, actual.height, actual.rgba));
    return {};
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) return "no golden picture at " + golden.string() + " (OUTPOST_UPDATE_GOLDEN=1 writes it)";
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto expected = engine::ImageCodec::Decode(bytes, &error);
  if (!expected) return "golden " + golden.string() + ": " + error;
  // The loop below indexes both pictures with the same offset, so their sizes must agree first.
  if (expected->width != actual.width || expected->height != actual.height) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", golden " +
           std::to_string(expected->width) + "x" + std::to_string(expected->height);
  }
  std::vector<uint8_t> diff(actual.rgba.size());
  size_t differing = 0;
  int worst = 0;
  for (size_t i = 0; i < actual.rgba.size(); i += 4) {
    int d = 0;
    // The pixel's distance is its largest channel difference, not the sum: differences of 3, 0, 5
    // and 0 give 5. Widening to int keeps the subtraction from wrapping.
    for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(int{actual.rgba[i + c]} - int{expected->rgba[i + c]}));
    worst = std::max(worst, d);
    // A distance equal to the tolerance still passes.
    const bool bad = d > tolerance;
    differing += bad;
    // Red where they differ, the picture dimmed elsewhere.
    diff[i] = bad ? uint8_t{255} : static_cast<uint8_t>(actual.rgba[i] / 4);
    diff[i + 1] = bad ? uint8_t{0} : static_cast<uint8_t>(actual.rgba[i + 1] / 4);
    diff[i + 2] = bad ? uint8_t{0} : static_cast<uint8_t>(actual.rgba[i + 2] / 4);
    // Opaque throughout, so that a pixel differing only in alpha shows up red as well.
    diff[i + 3] = 255;
  }
  if (differing == 0) return {};
  // A golden `menu.png` gives `golden-failures/menu.actual.png` and `menu.diff.png` under the
  // current folder.
  const std::filesystem::path stem = std::filesystem::current_path() / "golden-failures" / golden.stem();
  Write(stem.string() + ".actual.png", engine::ImageCodec::EncodePNG(actual.width, actual.height, actual.rgba));
  Write(stem.string() + ".diff.png", engine::ImageCodec::EncodePNG(actual.width, actual.height, diff));
  return std::to_string(differing) + " pixels differ from " + golden.string() + " by more than " +
         std::to_string(tolerance) + " (worst " + std::to_string(worst) + "); see " + stem.string() + ".diff.png";
}

}  // namespace testing_support
