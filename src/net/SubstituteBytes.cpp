#include "net/SubstituteBytes.h"

#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define OUTPOST_SUBSTITUTE_AVX2 1
#include <immintrin.h>
#else
#define OUTPOST_SUBSTITUTE_AVX2 0
#endif

namespace NetFrameWork {

void SubstituteBytesScalar(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out,
                           const uint8_t* in, int32_t n) {
  if (n < kKeyedTableFrom) {
    for (int32_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(table[static_cast<uint8_t>(in[i] ^ before)] ^ after);
    return;
  }
  SubstitutionTable keyed;
  for (int x = 0; x < 256; ++x) {
    keyed[static_cast<size_t>(x)] = static_cast<uint8_t>(table[static_cast<uint8_t>(x ^ before)] ^ after);
  }
  // Eight bytes go through one load and one store, so the work is the table lookups alone.
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, in + i, 8);
    uint64_t result = 0;
    for (int b = 0; b < 8; ++b) result |= static_cast<uint64_t>(keyed[(word >> (8 * b)) & 0xFF]) << (8 * b);
    std::memcpy(out + i, &result, 8);
  }
  for (; i < n; ++i) out[i] = keyed[in[i]];
}

#if OUTPOST_SUBSTITUTE_AVX2

namespace {

// vpshufb looks a byte up in a 16-byte row by its low nibble, within each 128-bit lane; so the
// table becomes 16 rows, each held in both lanes.
struct Rows {
  __m256i row[16];
};

// All 16 rows are looked up by the low nibble; then the four bits of the high nibble pick the
// row, one tree level each. A blend reads bit 7 of its mask byte, so a 16-bit shift left by
// 3, 2 or 1 brings bit 4, 5 or 6 of every byte there (bits crossing into the next byte land
// below its bit 7), and bit 7 is read as it is.
__attribute__((target("avx2"))) inline __m256i Lookup(const Rows& rows, __m256i x) {
  const __m256i low = _mm256_and_si256(x, _mm256_set1_epi8(0x0F));
  const __m256i bit4 = _mm256_slli_epi16(x, 3), bit5 = _mm256_slli_epi16(x, 2), bit6 = _mm256_slli_epi16(x, 1);
  __m256i pairs[8];
  for (int j = 0; j < 8; ++j) {
    pairs[j] = _mm256_blendv_epi8(_mm256_shuffle_epi8(rows.row[2 * j], low), _mm256_shuffle_epi8(rows.row[2 * j + 1], low), bit4);
  }
  __m256i quads[4];
  for (int j = 0; j < 4; ++j) quads[j] = _mm256_blendv_epi8(pairs[2 * j], pairs[2 * j + 1], bit5);
  const __m256i lower = _mm256_blendv_epi8(quads[0], quads[1], bit6), upper = _mm256_blendv_epi8(quads[2], quads[3], bit6);
  return _mm256_blendv_epi8(lower, upper, x);
}

__attribute__((target("avx2"))) inline __m256i Substitute(const Rows& rows, __m256i before, __m256i after, const uint8_t* in) {
  const __m256i x = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), before);
  return _mm256_xor_si256(Lookup(rows, x), after);
}

__attribute__((target("avx2"))) void SubstituteAvx2(const SubstitutionTable& table, uint8_t before, uint8_t after,
                                                      uint8_t* out, const uint8_t* in, int32_t n) {
  Rows rows;
  for (int h = 0; h < 16; ++h) {
    rows.row[h] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data() + 16 * h)));
  }
  const __m256i pre = _mm256_set1_epi8(static_cast<char>(before)), post = _mm256_set1_epi8(static_cast<char>(after));
  // The last 32 bytes are read before anything is written: in place, that block may overlap
  // the one before it and still see only original bytes.
  const __m256i last = Substitute(rows, pre, post, in + n - 32);
  for (int32_t i = 0; i + 32 <= n; i += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Substitute(rows, pre, post, in + i));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 32), last);
}

}  // namespace

bool VectorSubstitutionAvailable() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
}

void SubstituteBytesVector(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out,
                           const uint8_t* in, int32_t n) {
  if (n < kVectorFrom) {
    SubstituteBytesScalar(table, before, after, out, in, n);
    return;
  }
  SubstituteAvx2(table, before, after, out, in, n);
}

#else

bool VectorSubstitutionAvailable() { return false; }

void SubstituteBytesVector(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out,
                           const uint8_t* in, int32_t n) {
  SubstituteBytesScalar(table, before, after, out, in, n);
}

#endif

void SubstituteBytes(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out, const uint8_t* in,
                     int32_t n) {
  if (n >= kVectorFrom && VectorSubstitutionAvailable()) {
    SubstituteBytesVector(table, before, after, out, in, n);
  } else {
    SubstituteBytesScalar(table, before, after, out, in, n);
  }
}

}  // namespace NetFrameWork
