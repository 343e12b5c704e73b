#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/ArchiveManifest.h"
#include "common/DESEncrypt.h"
#include "support/TestEngine.h"

namespace bundle_test {

inline const DESEncrypt::Key kKey = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

inline std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A test game's archives, written the way outpost-pack writes them: scrambled, under the
// lower-cased name, in the archive folder of the package or data area (a Linux desktop has no
// platform folder). The manifest goes unscrambled into the data area.
class BundleRun {
 public:
  BundleRun() { DESEncrypt::Init(kKey); }
  // With the data area in a folder of the caller's.
  explicit BundleRun(const std::filesystem::path& dataDir) : engine_(dataDir) { DESEncrypt::Init(kKey); }

  testing_support::TestEngine& engine() { return engine_; }
  std::filesystem::path packageFolder() const { return engine_.packageDir() / "File"; }
  std::filesystem::path dataFolder() const { return engine_.dataDir() / "File"; }

  static std::vector<uint8_t> Scrambled(const engine::ArchiveWriter& writer) {
    std::vector<uint8_t> bytes = writer.Finish();
    DESEncrypt::Apply(bytes.data(), bytes.size(), kKey);
    return bytes;
  }
  static void Put(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    testing_support::WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // An archive of text assets (name -> text) in the package, or the data area.
  void Archive(const std::string& name, const std::map<std::string, std::string>& texts, bool inData = false) {
    engine::ArchiveWriter w;
    for (const auto& [asset, text] : texts) w.AddText(asset, text);
    Put((inData ? dataFolder() : packageFolder()) / Lower(name), Scrambled(w));
  }
  void Manifest(const std::vector<std::string>& archives, const std::map<std::string, std::vector<std::string>>& deps) {
    engine::ArchiveWriter w;
    const std::string json = engine::ArchiveManifest::Write(archives, deps);
    w.Add("assetbundlemanifest", engine::AssetKind::Manifest, std::vector<uint8_t>(json.begin(), json.end()));
    Put(dataFolder() / "manifest", w.Finish());
  }

 private:
  testing_support::TestEngine engine_;
};

// A PNG of w x h pixels whose pixel (x, y) is 0xRRGGBBAA = f(x, y).
template <class F>
std::vector<uint8_t> Png(int w, int h, F f) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = f(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(c >> 24);
      p[1] = static_cast<uint8_t>(c >> 16);
      p[2] = static_cast<uint8_t>(c >> 8);
      p[3] = static_cast<uint8_t>(c);
    }
  }
  testing_support::TempDir dir;
  const std::string file = (dir.path() / "p.png").string();
  IMG_SavePNG(s, file.c_str());
  const std::string png = testing_support::ReadFile(file);
  SDL_FreeSurface(s);
  return std::vector<uint8_t>(png.begin(), png.end());
}

}  // namespace bundle_test
