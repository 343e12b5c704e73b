#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Random;
}

namespace NetFrameWork {

// The cipher configuration shared with the game server: the two substitution tables, the
// key-step constants and where the key byte sits in the key state. Section "cipher" of the
// package's settings.json:
//   "encode_map", "decode_map": 512 hexadecimal digits each (byte i of the table is digits
//     2i, 2i+1); each a permutation of the 256 byte values, decode the inverse of encode;
//   "key_multiplier", "key_addend": unsigned 32-bit numbers of the step
//     state = state * multiplier + addend (mod 2^32);
//   "key_shift": 16 to 24, the key byte is (state >> key_shift) & 0xFF.
struct CipherSettings {
  std::array<uint8_t, 256> encodeMap{};
  std::array<uint8_t, 256> decodeMap{};
  uint32_t keyMultiplier = 0;
  uint32_t keyAddend = 0;
  int keyShift = 16;

  static CipherSettings FromJson(const nlohmann::json& section);
  static nlohmann::json Generate(engine::Random& random);
  nlohmann::json ToJson() const;
};

}  // namespace NetFrameWork
