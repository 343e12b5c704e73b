#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _TTF_Font;

namespace engine {

class Log;
class PackageFiles;

// The fonts labels are drawn with (SDL_ttf), for one run: DejaVu Sans for Latin, Greek and
// Cyrillic text, its bold face, and WenQuanYi Micro Hei for Chinese, Japanese and Korean.
// Each is read from the package's "Fonts/" folder (so a phone carries its own), else from the
// system's font folder. A character is drawn with the first face that has it; one that no
// face has is logged once and drawn as the first face's missing-glyph box. Faces are read
// when first needed. Main thread only.
class FontLibrary {
 public:
  using Font = _TTF_Font;

  FontLibrary();  // the current engine's package and log
  FontLibrary(const PackageFiles& package, Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face (an index) that draws `c` in that weight: a face of the weight that has it,
  // else any face that has it (made bold by SDL_ttf), else the first face.
  size_t FaceFor(char32_t c, bool bold);
  // The face opened at a pixel size; bold and italic are synthesised where the face lacks them.
  // Null when the face cannot be read.
  Font* Get(size_t face, int pixelSize, bool bold, bool italic);
  bool available() const;
  size_t faceCount() const { return faces_.size(); }

 private:
  struct Face {
    std::string packagePath;
    std::string systemPath;
    bool bold;
    std::optional<std::vector<uint8_t>> bytes;  // read on first use; empty when missing
    Font* probe = nullptr;                      // one size, to ask which glyphs it has
  };
  struct Closer {
    void operator()(Font* f) const;
  };

  bool Load(Face& face);
  bool Has(size_t face, char32_t c);

  const PackageFiles& package_;
  Log& log_;
  bool ttf_ = false;
  std::vector<Face> faces_;
  std::map<std::tuple<size_t, int, int>, std::unique_ptr<Font, Closer>> open_;
  std::unordered_map<char32_t, size_t> regularFace_;
  std::unordered_map<char32_t, size_t> boldFace_;
  std::unordered_set<char32_t> reported_;
};

}  // namespace engine
