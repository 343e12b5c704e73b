#pragma once
#include <cstddef>

namespace engine {

// Pixel layouts a texture keeps on the CPU (numbered as the platform's scripts know them).
enum class TextureFormat { ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, RGB565 = 7 };

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// How coordinates outside 0..1 (or outside the pixels) are read and written.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

inline size_t BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::RGB565: return 2;
    case TextureFormat::ARGB4444: return 2;
  }
  return 4;
}

inline bool IsTextureFormat(int value) { return value == 2 || value == 3 || value == 4 || value == 7; }

}  // namespace engine
