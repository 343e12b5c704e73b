/*
 * Checks Texture's pixel storage, wrapping and sampling, and ImageCodec's handling of encoded
 * pictures. Valid pictures are made on the spot, PNGs by Texture and a JPEG by SDL_image, then
 * decoded again or damaged byte by byte. Pixel access throws on bad arguments. Decoding reports
 * failure in the return value and an error string, except Texture::FromImage, which throws.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/ImageCodec.h"
#include "engine/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Texture;
using engine::TextureFormat;
using engine::TextureWrapMode;

namespace {

// Each format keeps what it can: RGBA32 everything, RGB24 no alpha, RGB565 5-6-5 bits.
TEST(Texture, FormatsKeepTheirChannels) {
  struct Case {
    TextureFormat format;
    Color32 in;
    Color32 out;
  };
  // A level is widened to 8 bits by repeating its top bits: 24 is 11000, which becomes 11000110 =
  // 198, where scaling by 255 / 31 would give 197. For green, 25 is 011001 and becomes 01100101 =
  // 101.
  const Case cases[] = {
      {TextureFormat::RGBA32, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {TextureFormat::RGB24, {10, 20, 30, 40}, {10, 20, 30, 255}},
      {TextureFormat::RGB565, {255, 255, 255, 7}, {255, 255, 255, 255}},
      {TextureFormat::RGB565, {0, 0, 0, 255}, {0, 0, 0, 255}},
      // 200 is nearest to level 24 of 31 (198 again), 100 to level 25 of 63 (101).
      {TextureFormat::RGB565, {200, 100, 8, 255}, {198, 101, 8, 255}},
  };
  for (const auto& c : cases) {
    Texture t(3, 2, c.format);
    t.SetPixel32(1, 1, c.in);
    EXPECT_EQ(t.GetPixel32(1, 1), c.out) << static_cast<int>(c.format);
    // Pixels never written are black, and transparent only where the format stores alpha.
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, c.format == TextureFormat::RGBA32 ? uint8_t{0} : uint8_t{255}}));
  }
}

TEST(Texture, CoordinatesOutsideClampRepeatOrMirror) {
  Texture t(4, 1);
  for (int x = 0; x < 4; ++x) t.SetPixel32(x, 0, {static_cast<uint8_t>(x * 10), 0, 0, 255});
  struct Case {
    TextureWrapMode mode;
    int x;
    uint8_t red;
  };
  // Red is ten times the column, so it tells which pixel was read. Mirror repeats the edge pixel
  // and has a period of 8, running 0 1 2 3 3 2 1 0: x = 4 reads column 3, and x = 10 is the same
  // as 2.
  const Case cases[] = {{TextureWrapMode::Clamp, -3, 0},  {TextureWrapMode::Clamp, 9, 30},
                        {TextureWrapMode::Repeat, -1, 30}, {TextureWrapMode::Repeat, 5, 10},
                        {TextureWrapMode::Mirror, 4, 30},  {TextureWrapMode::Mirror, -1, 0},
                        {TextureWrapMode::Mirror, 10, 20}};
  for (const auto& c : cases) {
    t.SetWrapMode(c.mode);
    EXPECT_EQ(t.GetPixel32(c.x, 0).r, c.red) << static_cast<int>(c.mode) << " at " << c.x;
  }
  t.SetWrapMode(TextureWrapMode::Repeat);
  t.SetPixel32(-1, 0, {99, 0, 0, 255});
  EXPECT_EQ(t.GetPixel32(3, 0).r, 99) << "writes wrap the same way";
}

TEST(Texture, BilinearSamplesBetweenPixelCentres) {
  Texture t(2, 2);
  t.SetPixel(0, 0, {0, 0, 0, 1});
  t.SetPixel(1, 0, {1, 0, 0, 1});
  t.SetPixel(0, 1, {0, 1, 0, 1});
  t.SetPixel(1, 1, {1, 1, 0, 1});
  // With two pixels a side the centres lie at 0.25 and 0.75, so 0.5 is an even mix of all four.
  const Color centre = t.GetPixelBilinear(0.5f, 0.5f);
  EXPECT_NEAR(centre.r, 0.5f, 1e-6f);
  EXPECT_NEAR(centre.g, 0.5f, 1e-6f);
  const Color first = t.GetPixelBilinear(0.25f, 0.25f);
  EXPECT_NEAR(first.r, 0.0f, 1e-6f) << "(0.25, 0.25) is pixel (0, 0)'s centre";
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.0f).r, 0.5f, 1e-6f);
  // Half a pixel outside the first centre. Wrapping round would mix in half of column 1 and give
  // 0.5.
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.0f).r, 0.0f, 1e-6f) << "clamped at the edge";
}

TEST(Texture, BlocksMustLieInsideAndCarryEnoughColours) {
  Texture t(4, 4);
  std::vector<Color> block(4, Color::red());
  t.SetPixels(2, 2, 2, 2, block);
  EXPECT_EQ(t.GetPixel32(3, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(t.GetPixels(2, 2, 2, 2).size(), 4u);
  // Columns 3 and 4 are asked for, but the last one is 3.
  EXPECT_THROW(t.SetPixels(3, 3, 2, 2, block), std::out_of_range);
  // 3 x 3 needs nine colours and the block has four.
  EXPECT_THROW(t.SetPixels(0, 0, 3, 3, block), std::invalid_argument);
  EXPECT_THROW(t.GetPixels(-1, 0, 1, 1), std::out_of_range);
  EXPECT_THROW(Texture(0, 5), std::invalid_argument);
}

// A JPEG made by SDL_image: grey, so the lossy coding keeps it close; empty when it fails.
std::vector<uint8_t> GreyJpeg(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 128, 128, 128));
  std::vector<uint8_t> jpeg(65536);
  SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
  // The 0 tells SDL_image not to close the stream, as its position is read next to learn how many
  // bytes were written.
  const bool saved = IMG_SaveJPG_RW(s, rw, 0, 90) == 0;
  jpeg.resize(saved ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return jpeg;
}

TEST(Texture, PngRoundTripsAndJpegDecodes) {
  Texture t(3, 2);
  t.SetPixel32(0, 0, {255, 0, 0, 255});
  t.SetPixel32(2, 1, {0, 0, 255, 128});
  const std::vector<uint8_t> png = t.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  // A PNG starts with the byte 0x89 followed by the letters PNG.
  EXPECT_EQ(png[1], 'P');
  auto back = Texture::FromImage(png);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->format(), TextureFormat::RGBA32);
  // The two coloured pixels sit in opposite corners, so rows flipped in just one direction of the
  // trip would show.
  EXPECT_EQ(back->GetPixels32(), t.GetPixels32()) << "bottom row stays the bottom row";

  Texture rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel32(1, 0, {1, 2, 3, 255});
  auto rgbBack = Texture::FromImage(rgb.EncodeToPNG());
  EXPECT_EQ(rgbBack->format(), TextureFormat::RGB24) << "no alpha in, no alpha out";
  EXPECT_EQ(rgbBack->GetPixel32(1, 0), (Color32{1, 2, 3, 255}));

  const std::vector<uint8_t> jpeg = GreyJpeg(8, 8);
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  Texture loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(jpeg));
  EXPECT_EQ(loaded.width(), 8);
  EXPECT_EQ(loaded.format(), TextureFormat::RGB24);
  // JPEG is lossy, so the grey may be off by a few levels.
  EXPECT_NEAR(loaded.GetPixel32(4, 4).g, 128, 3);

  // Taken after the good load, so that the failed one can be shown to leave both the picture and
  // its version alone.
  const uint64_t version = loaded.version();
  EXPECT_FALSE(loaded.LoadImage(std::vector<uint8_t>{'n', 'o', 't'}));
  EXPECT_EQ(loaded.width(), 8) << "a failed load changes nothing";
  EXPECT_EQ(loaded.version(), version);
  EXPECT_THROW(Texture::FromImage(std::vector<uint8_t>{1, 2, 3}), std::runtime_error);
}

// Pictures arrive from archives and the web: formats other than PNG and JPEG are not decoded,
// even those SDL_image could read, and a broken PNG says so.
TEST(Texture, OnlyPngAndJpegDecode) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  std::vector<uint8_t> bmp(4096);
  SDL_RWops* rw = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
  ASSERT_EQ(SDL_SaveBMP_RW(s, rw, 0), 0) << SDL_GetError();
  bmp.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  std::vector<uint8_t> brokenPng = Texture(2, 2).EncodeToPNG();
  // The signature at the front survives the cut, so the data is still recognised as PNG and fails
  // later, with a different error than the other two.
  brokenPng.resize(brokenPng.size() / 2);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"BMP", bmp, "not a PNG or JPEG picture"},
      {"SVG", {svg.begin(), svg.end()}, "not a PNG or JPEG picture"},
      {"a PNG cut in half", brokenPng, "a PNG picture that does not decode"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ImageCodec::Decode(c.bytes, &error)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
  }
}

// A picture's header can declare gigabytes of pixels in a few bytes: such a picture is refused
// from its header, before the decoder allocates anything.
TEST(Texture, APictureTooLargeOnASideIsRefusedFromItsHeader) {
  const std::vector<uint8_t> png = Texture(2, 3).EncodeToPNG();
  const std::vector<uint8_t> jpeg = GreyJpeg(8, 5);
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  ASSERT_EQ(engine::ImageCodec::DeclaredSize(png)->width, 2);
  ASSERT_EQ(engine::ImageCodec::DeclaredSize(png)->height, 3);
  ASSERT_EQ(engine::ImageCodec::DeclaredSize(jpeg)->width, 8);
  ASSERT_EQ(engine::ImageCodec::DeclaredSize(jpeg)->height, 5);
  // Only a start marker and half of another: no frame header, hence no size.
  EXPECT_FALSE(engine::ImageCodec::DeclaredSize(std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));

  // Overwrites the size in the PNG header. After 8 bytes of signature, 4 of chunk length and 4 of
  // chunk type, the width is at 16 and the height at 20, highest byte first: 40000 is written as
  // 00 00 9C 40. The chunk's checksum is left as it was, so none of these pictures can decode,
  // whatever their size.
  auto withPngSize = [&](uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = png;
    for (size_t i = 0; i < 4; ++i) {
      b[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
      b[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return b;
  };
  // Overwrites the size in the JPEG's frame header, which has to be searched for because other
  // segments come before it.
  auto withJpegSize = [&](uint16_t w, uint16_t h) {
    std::vector<uint8_t> b = jpeg;
    // Starts behind the two-byte start marker. The bound keeps the reads and writes up to at + 8
    // inside the data.
    for (size_t at = 2; at + 9 < b.size();) {
      const uint8_t m = b[at + 1];
      // C0 marks a baseline frame and C2 a progressive one. Marker, length and a precision byte
      // take 5 bytes, then come height and width, two bytes each, height first.
      if (m == 0xC0 || m == 0xC2) {
        b[at + 5] = static_cast<uint8_t>(h >> 8), b[at + 6] = static_cast<uint8_t>(h);
        b[at + 7] = static_cast<uint8_t>(w >> 8), b[at + 8] = static_cast<uint8_t>(w);
        return b;
      }
      // A segment's length counts its own two bytes but not the two of the marker, hence the extra
      // 2.
      at += 2 + static_cast<size_t>((b[at + 2] << 8) | b[at + 3]);
    }
    ADD_FAILURE() << "no frame header in the JPEG";
    return b;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // the start of the error, or null for "not refused for its size"
  } cases[] = {
      {"PNG 40000 wide", withPngSize(40000, 2), "a picture of 40000 x 2 pixels is larger than 16384 on a side"},
      {"PNG 2^31 - 1 high", withPngSize(1, 0x7FFFFFFF), "a picture of 1 x 2147483647 pixels is larger"},
      {"PNG 16384 on a side", withPngSize(16384, 16384), nullptr},
      {"JPEG 65535 high", withJpegSize(8, 65535), "a picture of 8 x 65535 pixels is larger than 16384 on a side"},
      {"JPEG 16385 wide", withJpegSize(16385, 5), "a picture of 16385 x 5 pixels is larger"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ImageCodec::Decode(c.bytes, &error)) << c.name;
    if (c.error != nullptr) {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    } else {
      // The damaged header makes it fail anyway; what matters is that the error does not speak of
      // size.
      EXPECT_EQ(error.find("larger than"), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
