#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/GpuTexture.h"
#include "engine/Rect.h"
#include "engine/TextureFormat.h"

namespace engine {

// A picture with its pixels on the CPU (scripts know it as Texture2D). Pixel (0, 0) is the
// bottom-left one; rows go up. Reading or writing outside the picture clamps or repeats
// the coordinates by the wrap mode. Changes reach the screen after Apply.
// Shared: whoever draws with a texture holds it (std::shared_ptr); a texture loaded from an
// archive is the archive's until it is unloaded.
class Texture : public Asset {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
          std::string name = {});
  // A texture from PNG or JPEG bytes; throws std::runtime_error when they are not a picture.
  static std::shared_ptr<Texture> FromImage(std::span<const uint8_t> bytes, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int mipmapCount() const { return 1; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  // Always true: every texture keeps its pixels.
  bool isReadable() const { return true; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);
  // The filtered colour at (u, v) in 0..1 across the picture, pixel centres at (i + 0.5) / size.
  Color GetPixelBilinear(float u, float v) const;

  // Blocks, row by row from the bottom; a block must lie inside the picture.
  std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> colors);
  // Every pixel as RGBA bytes, rows from the bottom.
  std::vector<uint8_t> GetRGBA() const;
  void SetRGBA(std::span<const uint8_t> rgba);
  // The pixels as stored in the format.
  const std::vector<uint8_t>& GetRawTextureData() const { return pixels_; }
  // The stored pixels to write in place (their layout is the format's); Apply after.
  std::span<uint8_t> MutableRawTextureData() { return pixels_; }
  void LoadRawTextureData(std::span<const uint8_t> data);

  // New size (and format); the pixels become transparent black.
  void Reinitialize(int width, int height, TextureFormat format);
  void Reinitialize(int width, int height) { Reinitialize(width, height, format_); }
  // Replaces size and pixels with the picture's (RGBA32 with transparency, RGB24 without).
  // False, changing nothing, when the bytes are not a PNG or JPEG picture.
  bool LoadImage(std::span<const uint8_t> bytes);
  std::vector<uint8_t> EncodeToPNG() const;

  // Copies the block `source` of the active render target (the screen when none is active;
  // y from the bottom) into this texture at (destX, destY). Parts outside either are skipped.
  void ReadPixels(const Rect& source, int destX, int destY);

  // Marks the pixels for upload to the renderer.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  // The renderer's copies, one per look (kept by the graphics layer).
  GpuTexture& GpuCopy(int look) const { return gpu_[look]; }

 private:
  size_t Index(int x, int y) const;
  void Wrap(int& x, int& y) const;
  Color32 Load(size_t index) const;
  void Store(size_t index, Color32 c);
  void CheckBlock(int x, int y, int w, int h) const;

  int width_;
  int height_;
  TextureFormat format_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::map<int, GpuTexture> gpu_;
};

}  // namespace engine
