#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Picture files through SDL_image: PNG and JPEG in, PNG out. Pixels are RGBA, 8 bits per
// channel, rows from the bottom of the picture up (the engine's texture order).
class ImageCodec {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;            // the file carries transparency
    std::vector<uint8_t> rgba;        // width * height * 4
  };

  // The most pixels on a side a picture may have: what renderers take for a texture.
  static constexpr int kMaxSide = 16384;

  struct Size {
    int width = 0;
    int height = 0;
  };
  // The width and height a PNG or JPEG file's header declares, read without decoding; none
  // when the header is not there or not understood.
  static std::optional<Size> DeclaredSize(std::span<const uint8_t> bytes);

  // The decoded picture, or nothing with the reason in `error`. A picture declaring more
  // than kMaxSide on a side is refused before anything is decoded.
  static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // A PNG file of the pixels; `channels` 3 writes RGB, 4 writes RGBA (the source is RGBA).
  static std::vector<uint8_t> EncodePNG(int width, int height, std::span<const uint8_t> rgba, int channels = 4);
};

}  // namespace engine
