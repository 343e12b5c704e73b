/*
 * Converts between picture files and RGBA pixels stored bottom row first. Decode checks the
 * declared size, lets SDL_image recognise and decode the format, converts the result to one pixel
 * layout and flips the rows. EncodePNG flips them back into a surface and saves it through Sink,
 * whose callbacks grow a byte vector. Decode reports failure through its result and the error
 * text, while EncodePNG throws.
 */
#include "engine/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Frees a surface on every way out of a function, early returns and exceptions included.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A growing memory stream for SDL_image to write into.
struct Sink {
  // Borrowed: the vector must outlive the stream that writes to it.
  std::vector<uint8_t>* out;
  Sint64 pos = 0;

  // SDL hands the callbacks only the stream, so the Sink travels in its user data pointer.
  static Sink& Of(SDL_RWops* ctx) { return *static_cast<Sink*>(ctx->hidden.unknown.data1); }
  static Sint64 Size(SDL_RWops* ctx) { return static_cast<Sint64>(Of(ctx).out->size()); }
  // A target before the start fails and leaves the position alone. One past the end is allowed;
  // the next write fills the gap with zeros.
  static Sint64 Seek(SDL_RWops* ctx, Sint64 offset, int whence) {
    Sink& s = Of(ctx);
    const Sint64 end = static_cast<Sint64>(s.out->size());
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos : end;
    if (base + offset < 0) return -1;
    s.pos = base + offset;
    return s.pos;
  }
  // Overwrites what lies at the position and grows the vector only for what passes its end. The
  // result counts items, not bytes, as SDL expects.
  static size_t Write(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
    Sink& s = Of(ctx);
    const size_t n = size * count;
    const size_t at = static_cast<size_t>(s.pos);
    if (s.out->size() < at + n) s.out->resize(at + n);
    std::memcpy(s.out->data() + at, data, n);
    s.pos += static_cast<Sint64>(n);
    return count;
  }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  // Frees only the stream object; the Sink and its vector belong to the caller.
  static int Close(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
  }
};
// Reads n bytes, highest first: 0x01 0x2C gives 300. The caller makes sure that at + n lies within
// the data and n is at most 4.
uint32_t BigEndian(std::span<const uint8_t> b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// Clamps instead of wrapping: 0xFFFFFFFF would turn into -1 and slip under the size limit in
// Decode.
int Side(uint32_t v) { return v > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(v); }
}  // namespace

std::optional<ImageCodec::Size> ImageCodec::DeclaredSize(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes, then the first chunk's length and type take 4 each, so the width
  // starts at byte 16 and the height at 20.
  if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0 &&
      std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    return Size{Side(BigEndian(bytes, 16, 4)), Side(BigEndian(bytes, 20, 4))};
  }
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  // JPEG: segments up to the first frame header, which holds the height and then the width.
  size_t at = 2;
  // Four bytes are needed for a marker and the length after it.
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the picture's end or its data
    const size_t length = BigEndian(bytes, at + 2, 2);
    // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The 7 bytes are the length itself (2), the sample precision (1), the height (2) and the
      // width (2); with the marker that makes 9.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return Size{Side(BigEndian(bytes, at + 7, 2)), Side(BigEndian(bytes, at + 5, 2))};
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by one at 20. Even a length of 0 moves on, so the loop ends.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<ImageCodec::Image> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no picture data");
  // SDL takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("picture data too large");
  // A few bytes can declare a picture of gigabytes; the decoder would allocate it all.
  if (const auto size = DeclaredSize(bytes); size && (size->width > kMaxSide || size->height > kMaxSide)) {
    return fail("a picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " pixels is larger than " + std::to_string(kMaxSide) + " on a side");
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return fail(SDL_GetError());
  // Pictures come from archives and web answers. Only the two formats pictures are made in
  // are decoded: SDL_image's other decoders (SVG, XCF, TGA, ...) never see outside bytes.
  SurfacePtr loaded;
  // The format tests put the stream back where it was, so the loader starts at the first byte.
  const bool png = IMG_isPNG(rw) != 0;
  const bool jpeg = !png && IMG_isJPG(rw) != 0;
  if (png) loaded.reset(IMG_LoadPNG_RW(rw));
  if (jpeg) loaded.reset(IMG_LoadJPG_RW(rw));
  // The loaders leave the stream open; closing it here covers all the returns below.
  SDL_RWclose(rw);
  if (!png && !jpeg) return fail("not a PNG or JPEG picture");
  if (!loaded) return fail(std::string(png ? "a PNG" : "a JPEG") + " picture that does not decode: " + IMG_GetError());
  // Read before the conversion, which gives every picture an alpha channel. A palette counts as
  // alpha too, since its entries can carry it.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return fail(SDL_GetError());
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.hasAlpha = alpha;
  // Rows are packed here, while a surface row may be padded up to its pitch, so they are copied
  // one by one.
  const size_t row = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<size_t>(image.height));
  SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y) {
    // The file's first row is the top one.
    std::memcpy(image.rgba.data() + row * static_cast<size_t>(image.height - 1 - y),
                pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

std::vector<uint8_t> ImageCodec::EncodePNG(int width, int height, std::span<const uint8_t> rgba, int channels) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs a width and a height above 0");
  // The source has 4 bytes per pixel even when RGB is to be written.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::invalid_argument("pixel data does not match the picture's size");
  }
  // Any channel count other than 3 writes RGBA.
  const bool rgb = channels == 3;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, rgb ? 24 : 32,
                                                    rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  const size_t sourceRow = static_cast<size_t>(width) * 4;
  SDL_LockSurface(surface.get());
  auto* out = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba.data() + sourceRow * static_cast<size_t>(height - 1 - y);
    uint8_t* dst = out + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
    if (rgb) {
      // Takes the first three of every four bytes, dropping alpha.
      for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    } else {
      std::memcpy(dst, src, sourceRow);
    }
  }
  SDL_UnlockSurface(surface.get());
  std::vector<uint8_t> bytes;
  Sink sink{&bytes};
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) throw std::runtime_error("cannot make a picture stream");
  stream->size = &Sink::Size;
  stream->seek = &Sink::Seek;
  stream->read = &Sink::Read;
  stream->write = &Sink::Write;
  stream->close = &Sink::Close;
  stream->hidden.unknown.data1 = &sink;
  // The last argument makes SDL_image close the stream, which frees it through Sink::Close; it
  // must not be used or freed after this call.
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    throw std::runtime_error(std::string("cannot encode the picture as PNG: ") + IMG_GetError());
  }
  return bytes;
}

}  // namespace engine
