#include "ui/LayerOps.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LayerOps {

namespace {
// One colour value as one vector register (SSE on x86-64, NEON on ARM).
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Mask __attribute__((vector_size(16)));
typedef uint8_t Bytes4 __attribute__((vector_size(4)));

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
    const Lanes u = Load(upper + i);
    const Lanes b = Load(bottom + i);
    const Lanes a = __builtin_shufflevector(u, u, 3, 3, 3, 3);
    // The same products and sum as the per-channel formula, so the same rounding; then the
    // bottom's alpha, or the upper value whole where its alpha reaches 1.
    const Lanes mixed = (one - a) * b + a * u;
    const Lanes kept = keepAlpha ? b : mixed;
    Store(bottom + i, a >= one ? u : kept);
  }
}

void ToBytes(const engine::Color* values, uint8_t* rgba, size_t count) {
  const Lanes zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, scale = {255, 255, 255, 255};
  // Adding and taking away 2^23 rounds a float of 0..2^23 to the nearest whole number, halves
  // to even, as nearbyint does.
  const Lanes magic = {8388608.0f, 8388608.0f, 8388608.0f, 8388608.0f};
  auto whole = [&](const engine::Color* c) {
    Lanes v = Load(c);
    v = v >= zero ? v : zero;  // NaN too
    v = v > one ? one : v;
    return __builtin_convertvector((v * scale + magic) - magic, Mask);
  };
  size_t i = 0;
#if defined(__SSE2__)
  // Four values at a time: 16 whole numbers of 0..255 packed into 16 bytes (the saturating packs
  // change none of them).
  for (; i + 4 <= count; i += 4) {
    Mask m0 = whole(values + i), m1 = whole(values + i + 1), m2 = whole(values + i + 2), m3 = whole(values + i + 3);
    __m128i a, b, c, d;
    std::memcpy(&a, &m0, 16);
    std::memcpy(&b, &m1, 16);
    std::memcpy(&c, &m2, 16);
    std::memcpy(&d, &m3, 16);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + i * 4), packed);
  }
#endif
  for (; i < count; ++i) {
    const Bytes4 bytes = __builtin_convertvector(whole(values + i), Bytes4);
    std::memcpy(rgba + i * 4, &bytes, 4);
  }
}

}  // namespace LayerOps
