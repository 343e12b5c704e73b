#include "ui/LayerOps.h"

#include <cstring>

namespace LayerOps {

namespace {
// One colour value as one vector register (SSE on x86-64, NEON on ARM).
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Mask __attribute__((vector_size(16)));

inline Lanes Load(const engine::Color* c) {
  Lanes v;
  std::memcpy(&v, c, sizeof v);
  return v;
}
inline void Store(engine::Color* c, Lanes v) { std::memcpy(static_cast<void*>(c), &v, sizeof v); }
}  // namespace

void CopyBlock(const engine::Color* source, size_t sourceStride, engine::Color* dest, size_t destStride, size_t width,
               size_t rows) {
  for (size_t r = 0; r < rows; ++r) {
    std::memcpy(static_cast<void*>(dest + r * destStride), source + r * sourceStride, width * sizeof(engine::Color));
  }
}

void Clear(engine::Color* values, size_t count) { std::memset(static_cast<void*>(values), 0, count * sizeof(engine::Color)); }

void Composite(engine::Color* bottom, const engine::Color* upper, size_t count) {
  const Mask keepAlpha = {0, 0, 0, -1};
  const Lanes one = {1, 1, 1, 1};
  for (size_t i = 0; i < count; ++i) {
    const Lanes b = Load(bottom + i);
    const Lanes u = Load(upper + i);
    const float a = u[3];
    if (a >= 1) {
      Store(bottom + i, u);
      continue;
    }
    const Lanes av = {a, a, a, a};
    // The same products and sum as the per-channel formula, so the same rounding.
    const Lanes mixed = (one - av) * b + av * u;
    const Lanes out = keepAlpha ? b : mixed;
    Store(bottom + i, out);
  }
}

void ToBytes(const engine::Color* values, uint8_t* rgba, size_t count) {
  const Lanes zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, scale = {255, 255, 255, 255};
  // Adding and taking away 2^23 rounds a float of 0..2^23 to the nearest whole number, halves
  // to even, as nearbyint does.
  const Lanes magic = {8388608.0f, 8388608.0f, 8388608.0f, 8388608.0f};
  for (size_t i = 0; i < count; ++i) {
    Lanes v = Load(values + i);
    v = v >= zero ? v : zero;  // NaN too
    v = v > one ? one : v;
    v = (v * scale + magic) - magic;
    const Mask whole = __builtin_convertvector(v, Mask);
    for (size_t k = 0; k < 4; ++k) rgba[i * 4 + k] = static_cast<uint8_t>(whole[k]);
  }
}

}  // namespace LayerOps
