// Compressed containers and initial packs come from a server or a package: any bytes must
// give a result or an error, never a crash, an out-of-bounds access or a file outside the
// target folder. The first byte picks what the rest is fed to.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "update/LzmaHelper.h"

namespace {
constexpr uint64_t kLimit = 1 << 20;
std::filesystem::path g_root;

void CleanUp() {
  std::error_code ec;
  std::filesystem::remove_all(g_root, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_root = std::filesystem::temp_directory_path() / ("outpost-fuzz-lzma-" + std::to_string(getpid()));
  std::filesystem::create_directories(g_root / "target");
  std::atexit(CleanUp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> rest(data + 1, data + size);
  try {
    switch (data[0] % 3) {
      case 0:
        LzmaHelper::UnzipBuffer(rest, false, kLimit);
        break;
      case 1: {
        std::istringstream in(std::string(rest.begin(), rest.end()));
        LzmaHelper::UnzipMemory(in, (g_root / "target").string(), {}, kLimit);
        break;
      }
      default: {
        // A valid container of the rest, then cut and changed where the input says.
        if (rest.size() < 4) return 0;
        const std::vector<uint8_t> payload(rest.begin() + 4, rest.end());
        std::vector<uint8_t> container = LzmaHelper::ZipBuffer(payload, 0);
        const size_t cut = (size_t{rest[0]} | size_t{rest[1]} << 8) % (container.size() + 1);
        const size_t at = (size_t{rest[2]} | size_t{rest[3]} << 8) % container.size();
        if (rest[3] & 0x80) container[at] ^= static_cast<uint8_t>(rest[2] | 1);
        const bool intact = !(rest[3] & 0x80) && cut == container.size();
        container.resize(cut);
        std::vector<uint8_t> out = LzmaHelper::UnzipBuffer(container, false, kLimit);
        if (intact && out != payload) std::abort();
        break;
      }
    }
  } catch (const std::runtime_error&) {
  }
  // Nothing may land beside the target folder.
  for (const auto& entry : std::filesystem::directory_iterator(g_root)) {
    if (entry.path().filename() != "target") std::abort();
  }
  return 0;
}
