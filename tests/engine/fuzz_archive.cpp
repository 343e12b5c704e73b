// Archive files come from the download server: any bytes must open cleanly or fail.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Archive.h"
#include "engine/Asset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (size >= 4 && data[0] == 'x') {  // also reach past the magic number
    bytes[0] = 'O', bytes[1] = 'P', bytes[2] = 'K', bytes[3] = 'A';
  }
  std::string error;
  auto archive = engine::Archive::Open(std::move(bytes), &error);
  if (!archive) return 0;
  for (const auto& name : archive->GetAllAssetNames()) {
    try {
      archive->LoadAsset(name);
    } catch (const std::exception&) {
      // kinds this build does not load, malformed manifests: reported, never a crash
    }
  }
  return 0;
}
