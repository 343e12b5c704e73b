#pragma once
#include <array>
#include <cstdint>

namespace NetFrameWork {

using SubstitutionTable = std::array<uint8_t, 256>;

// out[i] = table[in[i] XOR before] XOR after, for n bytes. The encoder folds its key byte in
// before the lookup, the decoder after it. in and out are the same array or do not overlap.
//
// Picks the fastest form this processor has; every form gives the same bytes.
void SubstituteBytes(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out, const uint8_t* in,
                     int32_t n);

// The portable form: a byte at a time for short payloads; from kKeyedTableFrom on, a table with
// both key bytes folded in, read eight bytes per load and store.
inline constexpr int32_t kKeyedTableFrom = 512;
void SubstituteBytesScalar(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out,
                           const uint8_t* in, int32_t n);

// The 32-bytes-at-a-time form (x86 with AVX2), used from kVectorFrom bytes on; shorter runs go
// through the portable form. Call it only where VectorSubstitutionAvailable() says so.
inline constexpr int32_t kVectorFrom = 32;
bool VectorSubstitutionAvailable();
void SubstituteBytesVector(const SubstitutionTable& table, uint8_t before, uint8_t after, uint8_t* out,
                           const uint8_t* in, int32_t n);

}  // namespace NetFrameWork
