/*
 * Keeps a picture as packed bytes in one of four formats and converts to and from colours on
 * access. Single-pixel calls go through Index, which wraps the coordinates, and then Load or
 * Store, which hold the byte layouts; block and whole-picture calls check sizes first and then
 * step through pixel indices directly. The buffer must stay width times height times bytes per
 * pixel long, so size and format change only together with a new buffer. The setters leave the
 * version alone, so callers follow a batch of changes with Apply; LoadImage does that itself.
 */
#include "engine/Texture.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/ImageCodec.h"

namespace engine {

namespace {
// Runs before a buffer is sized: once both sides are known to be positive, the casts to size_t in
// the callers cannot turn a negative side into a huge one.
void CheckSize(int width, int height) {
  // 16384 on a side is what renderers take; beyond it no upload would work.
  constexpr int kMax = ImageCodec::kMaxSide;
  if (width <= 0 || height <= 0 || width > kMax || height > kMax) {
    throw std::invalid_argument("a texture's width and height are 1 to " + std::to_string(kMax) + ", not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
}

// Maps a coordinate into 0 to size - 1. The size must be above 0, since two of the modes divide by
// it.
int WrapCoordinate(int v, int size, TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Clamp: return v < 0 ? 0 : (v >= size ? size - 1 : v);
    case TextureWrapMode::Repeat: {
      // The remainder takes the sign of v, so a negative one is moved up by size: with size 4, v =
      // -1 gives -1 and then 3.
      const int m = v % size;
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      // A period is the picture followed by its reflection, with the edge pixel appearing twice:
      // with size 4, v = 4 gives 7 - 4 = 3, and v = -1 becomes 7 and then 0.
      const int period = size * 2;
      int m = v % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
  }
  return 0;
}
}  // namespace

// The zero fill reads back as transparent black in the formats with alpha and as opaque black in
// RGB24 and RGB565, where Load supplies 255.
Texture::Texture(int width, int height, TextureFormat format, bool /*mipChain*/, std::string name)
    : Asset(std::move(name)), width_(width), height_(height), format_(format) {
  CheckSize(width, height);
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

// Undecodable bytes throw here, while LoadImage returns false for them. A picture without alpha is
// kept at three bytes a pixel instead of four.
std::shared_ptr<Texture> Texture::FromImage(std::span<const uint8_t> bytes, std::string name) {
  std::string error;
  auto image = ImageCodec::Decode(bytes, &error);
  if (!image) throw std::runtime_error(error);
  auto texture = std::make_shared<Texture>(image->width, image->height,
                                           image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, false,
                                           std::move(name));
  texture->SetRGBA(image->rgba);
  return texture;
}

void Texture::Wrap(int& x, int& y) const {
  x = WrapCoordinate(x, width_, wrapMode_);
  y = WrapCoordinate(y, height_, wrapMode_);
}

// Writes are wrapped as well as reads: with Clamp on a 4 x 4 picture, (5, 1) becomes (3, 1), index
// 7, so setting it changes an edge pixel.
size_t Texture::Index(int x, int y) const {
  Wrap(x, y);
  return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

// The index counts pixels, not bytes, and is not checked here; callers pass one from Index or from
// a range they have checked.
Color32 Texture::Load(size_t i) const {
  switch (format_) {
    case TextureFormat::RGBA32: {
      const uint8_t* p = &pixels_[i * 4];
      return {p[0], p[1], p[2], p[3]};
    }
    case TextureFormat::RGB24: {
      const uint8_t* p = &pixels_[i * 3];
      return {p[0], p[1], p[2], 255};
    }
    case TextureFormat::RGB565: {
      // Both two-byte formats are stored low byte first, whatever the machine's own byte order,
      // and Store must write them the same way.
      const unsigned v = static_cast<unsigned>(pixels_[i * 2]) | static_cast<unsigned>(pixels_[i * 2 + 1]) << 8;
      // Each field widened to 8 bits by repeating its top bits, so white stays white.
      const unsigned r = v >> 11 & 31u, g = v >> 5 & 63u, b = v & 31u;
      // A red of 16 becomes 128 | 4 = 132, and a green of 32 becomes 128 | 2 = 130.
      return {static_cast<uint8_t>(r << 3 | r >> 2), static_cast<uint8_t>(g << 2 | g >> 4),
              static_cast<uint8_t>(b << 3 | b >> 2), 255};
    }
    case TextureFormat::ARGB4444: {
      const unsigned v = static_cast<unsigned>(pixels_[i * 2]) | static_cast<unsigned>(pixels_[i * 2 + 1]) << 8;
      // Each nibble widened to 8 bits (times 17), so 15 is 255.
      return {static_cast<uint8_t>((v >> 8 & 15u) * 17u), static_cast<uint8_t>((v >> 4 & 15u) * 17u),
              static_cast<uint8_t>((v & 15u) * 17u), static_cast<uint8_t>((v >> 12) * 17u)};
    }
  }
  return {};
}

// RGB24 and RGB565 have no room for alpha, so c.a is dropped and the pixel reads back opaque.
void Texture::Store(size_t i, Color32 c) {
  switch (format_) {
    case TextureFormat::RGBA32: {
      uint8_t* p = &pixels_[i * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      return;
    }
    case TextureFormat::RGB24: {
      uint8_t* p = &pixels_[i * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      return;
    }
    case TextureFormat::RGB565: {
      // Rounded to the nearest of the 32 (or 64) levels.
      const unsigned r = (c.r * 31u + 127u) / 255u, g = (c.g * 63u + 127u) / 255u, b = (c.b * 31u + 127u) / 255u;
      // Red 128 gives (3968 + 127) / 255 = 16, which Load widens to 132; storing 132 gives 16
      // again, so repeated round trips do not drift.
      const unsigned v = r << 11 | g << 5 | b;
      pixels_[i * 2] = static_cast<uint8_t>(v & 0xffu);
      pixels_[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
      return;
    }
    case TextureFormat::ARGB4444: {
      // Adding 127 before dividing rounds to the nearest level: 100 gives 1627 / 255 = 6, which
      // reads back as 102.
      auto nibble = [](uint8_t channel) { return (channel * 15u + 127u) / 255u; };
      const unsigned v = nibble(c.a) << 12 | nibble(c.r) << 8 | nibble(c.g) << 4 | nibble(c.b);
      pixels_[i * 2] = static_cast<uint8_t>(v & 0xffu);
      pixels_[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
      return;
    }
  }
}

Color32 Texture::GetPixel32(int x, int y) const { return Load(Index(x, y)); }
void Texture::SetPixel32(int x, int y, Color32 c) { Store(Index(x, y), c); }
Color Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
void Texture::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }

// Blends the four pixels around the point, first along x and then along y. The half-pixel shift
// puts whole numbers on pixel centres: with width 4, u = 0.5 gives 1.5, an equal mix of pixels 1
// and 2.
Color Texture::GetPixelBilinear(float u, float v) const {
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  // Floor rather than a plain cast, which would round -0.5 to 0 and make the blend weight
  // negative. At u = 0 the left neighbour is pixel -1, which GetPixel resolves by the wrap mode.
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
  const Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
  return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
}

// Subtracting the block's size from the picture's avoids the overflow that x + w could have. With
// width 8 and x = 6, w = 2 passes and w = 3 throws. An empty block passes even at the far edge.
void Texture::CheckBlock(int x, int y, int w, int h) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x > width_ - w || y > height_ - h) {
    throw std::out_of_range("the block (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                            ", " + std::to_string(h) + ") is not inside the " + std::to_string(width_) + " x " +
                            std::to_string(height_) + " texture");
  }
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
  CheckBlock(x, y, w, h);
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j) {
    // The index is worked out afresh for each row to skip the pixels beside the block. CheckBlock
    // has already ruled out coordinates that would need wrapping.
    size_t i = static_cast<size_t>(y + j) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    for (int k = 0; k < w; ++k) out.push_back(Load(i++).ToColor());
  }
  return out;
}

// Both checks come before the first write, so a call that throws changes no pixel. Extra colours
// are ignored.
void Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
  CheckBlock(x, y, w, h);
  if (colors.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
    throw std::invalid_argument("SetPixels needs " + std::to_string(w * h) + " colours, not " +
                                std::to_string(colors.size()));
  }
  size_t n = 0;
  for (int j = 0; j < h; ++j) {
    size_t i = static_cast<size_t>(y + j) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    for (int k = 0; k < w; ++k) Store(i++, Color32::From(colors[n++]));
  }
}

std::vector<Color32> Texture::GetPixels32() const {
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<Color32> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = Load(i);
  return out;
}

void Texture::SetPixels32(std::span<const Color32> colors) {
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (colors.size() < count) {
    throw std::invalid_argument("SetPixels32 needs " + std::to_string(count) + " colours, not " +
                                std::to_string(colors.size()));
  }
  for (size_t i = 0; i < count; ++i) Store(i, colors[i]);
}

std::vector<uint8_t> Texture::GetRGBA() const {
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  // The stored bytes already have the wanted layout, so they are copied without going through
  // Load.
  if (format_ == TextureFormat::RGBA32) return pixels_;
  std::vector<uint8_t> out(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const Color32 c = Load(i);
    out[i * 4] = c.r, out[i * 4 + 1] = c.g, out[i * 4 + 2] = c.b, out[i * 4 + 3] = c.a;
  }
  return out;
}

// Unlike SetPixels32, this takes only an exact length; longer data is refused too.
void Texture::SetRGBA(std::span<const uint8_t> rgba) {
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (rgba.size() != count * 4) throw std::invalid_argument("RGBA data does not match the texture's size");
  if (format_ == TextureFormat::RGBA32) {
    pixels_.assign(rgba.begin(), rgba.end());
    return;
  }
  for (size_t i = 0; i < count; ++i) Store(i, {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]});
}

// The bytes must already be in this texture's format. The exact length keeps the buffer matching
// what Load and Store index.
void Texture::LoadRawTextureData(std::span<const uint8_t> data) {
  if (data.size() != pixels_.size()) {
    throw std::invalid_argument("raw texture data of " + std::to_string(data.size()) + " bytes; this texture takes " +
                                std::to_string(pixels_.size()));
  }
  pixels_.assign(data.begin(), data.end());
}

// The size is checked first, so a refused one leaves the old picture whole. Spans taken from the
// raw data earlier may dangle afterwards, as the buffer can be reallocated.
void Texture::Reinitialize(int width, int height, TextureFormat format) {
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  format_ = format;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

bool Texture::LoadImage(std::span<const uint8_t> bytes) {
  auto image = ImageCodec::Decode(bytes);
  if (!image) return false;
  // The new size has to be in place before SetRGBA, which checks the data's length against it and
  // converts to the new format.
  Reinitialize(image->width, image->height, image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
  SetRGBA(image->rgba);
  Apply();
  return true;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
  // GetRGBA gives four bytes a pixel in every case; the last argument is 4 only for the formats
  // that store alpha.
  return ImageCodec::EncodePNG(width_, height_, GetRGBA(), format_ == TextureFormat::RGBA32 || format_ == TextureFormat::ARGB4444 ? 4 : 3);
}

void Texture::ReadPixels(const Rect& source, int destX, int destY) {
  Engine::Current().graphics().ReadPixels(source, *this, destX, destY);
}

}  // namespace engine
