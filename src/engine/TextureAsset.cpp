/*
 * Turns encoded picture bytes into a tightly packed RGBA buffer and reads single pixels from it.
 * Decode has SDL_image load the bytes, converts the surface to one fixed layout and copies its
 * rows out, so no SDL object outlives the call. Failures throw.
 */
#include "engine/TextureAsset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

std::unique_ptr<TextureAsset> TextureAsset::Decode(std::string name, std::span<const uint8_t> encoded) {
  // SDL reads the caller's bytes in place, so they must stay alive until the load ends. The 1
  // passed to IMG_Load_RW makes it close the stream even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  Surface decoded(rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr);
  if (!decoded) throw std::runtime_error("asset " + name + " is not a PNG or JPEG picture: " + IMG_GetError());
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw std::runtime_error("asset " + name + ": cannot convert its pixels: " + SDL_GetError());
  const int w = rgba->w;
  const int h = rgba->h;
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // A surface row may be padded, so the source advances by pitch while the packed copy advances
    // by width times 4.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    std::copy(src, src + row, pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  return std::make_unique<TextureAsset>(std::move(name), w, h, std::move(pixels));
}

uint32_t TextureAsset::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  // Widening to 32 bits before the shift keeps a red of 128 or more out of the sign bit. Bytes
  // 255, 128, 0, 255 give 0xFF8000FF.
  return uint32_t{pixels_[at]} << 24 | uint32_t{pixels_[at + 1]} << 16 | uint32_t{pixels_[at + 2]} << 8 | pixels_[at + 3];
}

}  // namespace engine
