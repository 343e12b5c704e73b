#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// A picture from an archive: stored as PNG or JPEG bytes and decoded when loaded, into RGBA
// pixels, 8 bits a channel, rows from the top.
class TextureAsset : public Asset {
 public:
  // Throws std::runtime_error when the bytes are not a picture SDL_image can decode.
  static std::unique_ptr<TextureAsset> Decode(std::string name, std::span<const uint8_t> encoded);
  TextureAsset(std::string name, int width, int height, std::vector<uint8_t> pixels)
      : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // The pixel at (x, y), counted from the top-left corner, as 0xRRGGBBAA.
  uint32_t GetPixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
