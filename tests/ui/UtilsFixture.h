#pragma once
#include <memory>
#include <string>

#include "common/DESEncrypt.h"
#include "engine/Archive.h"
#include "engine/Texture.h"
#include "support/TestEngine.h"

namespace ui_test {

inline const DESEncrypt::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// A run whose package holds the terrain atlas where Utils looks for it: the scrambled archive
// main/atlas/terrain.vbn with the texture asset "terrain".
struct AtlasRun {
  testing_support::TestEngine engine;
  explicit AtlasRun(const engine::Texture& atlas) {
    DESEncrypt::Init(kKey);
    engine::ArchiveWriter w;
    w.Add("terrain", engine::AssetKind::Texture, atlas.EncodeToPNG());
    std::vector<uint8_t> bytes = w.Finish();
    DESEncrypt::Apply(bytes.data(), bytes.size(), kKey);
    testing_support::WriteFile(engine.packageDir() / "File" / "main" / "atlas" / "terrain.vbn",
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
};

// An atlas whose pixel (x, y) is (x, y, 0) with the given alpha, in bytes.
inline std::unique_ptr<engine::Texture> CoordinateAtlas(int w, int h, uint8_t alpha = 255) {
  auto t = std::make_unique<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, alpha});
  }
  return t;
}

}  // namespace ui_test
