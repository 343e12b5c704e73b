/*
 * Chooses a font face for a character and opens faces at the requested size and style. Load reads
 * a face's bytes once and opens a probe font, which Has asks about glyphs. FaceFor caches its
 * choice per weight, and Get caches opened fonts that keep reading from the face's bytes, so those
 * bytes must stay in place while a font is open.
 */
#include "engine/FontLibrary.h"

#include <SDL_ttf.h>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PackageFiles.h"

namespace engine {

namespace {
struct FaceSource {
  const char* package;
  const char* system;
  bool bold;
};
// In the order characters are looked for.
constexpr FaceSource kFaces[] = {
    {"Fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
    {"Fonts/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true},
    {"Fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", false},
};
// Which glyphs a face provides does not depend on the size, so one small size answers for all.
constexpr int kProbeSize = 16;

std::string CodePoint(char32_t c) { return fmt::format("U+{:04X}", static_cast<uint32_t>(c)); }
}  // namespace

void FontLibrary::Closer::operator()(Font* f) const { TTF_CloseFont(f); }

FontLibrary::FontLibrary() : FontLibrary(Engine::Current().packageFiles(), Engine::Current().log()) {}

FontLibrary::FontLibrary(const PackageFiles& package, Log& log) : package_(package), log_(log) {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) log_.Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
  for (const FaceSource& s : kFaces) faces_.push_back(Face{s.package, s.system, s.bold, std::nullopt});
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit and before the bytes they read from are freed with
  // faces_.
  open_.clear();
  for (Face& f : faces_) {
    if (f.probe != nullptr) TTF_CloseFont(f.probe);
  }
  if (ttf_) TTF_Quit();
}

bool FontLibrary::Load(Face& face) {
  // Bytes that are set but empty mark a face that failed, so it is neither read nor logged again.
  if (face.bytes) return !face.bytes->empty();
  auto bytes = package_.Read(face.packagePath);
  if (!bytes) bytes = PackageFiles::ReadPath(face.systemPath);
  face.bytes = bytes ? std::move(*bytes) : std::vector<uint8_t>{};
  if (face.bytes->empty()) return false;
  // SDL does not copy this memory; the 1 makes SDL_ttf close the stream wrapper, not free the
  // bytes.
  face.probe = TTF_OpenFontRW(SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size())), 1, kProbeSize);
  if (face.probe == nullptr) {
    log_.Error(fmt::format("text: the font {} cannot be read: {}", face.packagePath, TTF_GetError()));
    face.bytes->clear();
    return false;
  }
  return true;
}

bool FontLibrary::available() const {
  return ttf_;
}

bool FontLibrary::Has(size_t face, char32_t c) {
  if (!ttf_ || !Load(faces_[face])) return false;
  return TTF_GlyphIsProvided32(faces_[face].probe, static_cast<Uint32>(c)) != 0;
}

size_t FontLibrary::FaceFor(char32_t c, bool bold) {
  auto& cache = bold ? boldFace_ : regularFace_;
  if (auto it = cache.find(c); it != cache.end()) return it->second;
  // Line breaks and other controls are never drawn; the first face lays them out.
  std::optional<size_t> found;
  if (c < 0x20) found = 0;
  for (size_t i = 0; !found && i < faces_.size(); ++i) {
    if (faces_[i].bold == bold && Has(i, c)) found = i;
  }
  // No face of the wanted weight has it, so any weight will do.
  for (size_t i = 0; !found && i < faces_.size(); ++i) {
    if (Has(i, c)) found = i;
  }
  if (!found) {
    // Both weights share reported_, so a character missing in each is warned about once.
    if (reported_.insert(c).second) log_.Warning("text: no font has a glyph for " + CodePoint(c));
    found = 0;
  }
  cache.emplace(c, *found);
  return *found;
}

FontLibrary::Font* FontLibrary::Get(size_t face, int pixelSize, bool bold, bool italic) {
  if (!ttf_ || face >= faces_.size() || pixelSize <= 0 || !Load(faces_[face])) return nullptr;
  const Face& f = faces_[face];
  // A face that is already bold is not emboldened again, so its bold and regular requests share
  // one cache key.
  const int style = (bold && !f.bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  const auto key = std::make_tuple(face, pixelSize, style);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(f.bytes->data(), static_cast<int>(f.bytes->size())), 1, pixelSize);
  if (font == nullptr) return nullptr;
  TTF_SetFontStyle(font, style);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return open_.emplace(key, std::unique_ptr<Font, Closer>(font)).first->second.get();
}

}  // namespace engine
