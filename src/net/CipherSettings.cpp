/*
 * Loads, checks, writes and generates the cipher configuration as JSON. Loading reads the two
 * tables first, proves that they undo each other, then reads the step numbers; the first bad field
 * ends it with a std::runtime_error, so a caller gets a fully checked configuration or none.
 * Generation builds a configuration that satisfies the same checks and returns it in the form
 * loading accepts.
 */
#include "net/CipherSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/Random.h"

namespace NetFrameWork {
namespace {

[[noreturn]] void Bad(const std::string& field, const std::string& why) {
  throw std::runtime_error(fmt::format("settings \"cipher\": field \"{}\" {}", field, why));
}

// Two digits make one byte, high digit first: "a3" gives 10 * 16 + 3 = 163. With 256 entries and
// 256 possible values, refusing a repeat is enough to prove that each value occurs once.
std::array<uint8_t, 256> ReadMap(const nlohmann::json& section, const char* field) {
  auto it = section.find(field);
  if (it == section.end()) Bad(field, "is missing");
  if (!it->is_string()) Bad(field, "must be a string of 512 hexadecimal digits");
  const std::string& hex = it->get_ref<const std::string&>();
  if (hex.size() != 512) Bad(field, fmt::format("must have 512 hexadecimal digits, not {}", hex.size()));
  std::array<uint8_t, 256> map{};
  std::array<bool, 256> seen{};
  for (size_t i = 0; i < 256; ++i) {
    int value = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = hex[2 * i + k];
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) Bad(field, fmt::format("has a character that is not a hexadecimal digit at {}", 2 * i + k));
      value = value * 16 + digit;
    }
    if (seen[static_cast<size_t>(value)]) Bad(field, fmt::format("is not a permutation: byte {:02x} occurs twice", value));
    seen[static_cast<size_t>(value)] = true;
    map[i] = static_cast<uint8_t>(value);
  }
  return map;
}

uint32_t ReadUInt32(const nlohmann::json& section, const char* field) {
  auto it = section.find(field);
  if (it == section.end()) Bad(field, "is missing");
  if (!it->is_number_integer()) Bad(field, "must be an integer");
  // The JSON library tells signed from unsigned integers, so each is compared in its own type; an
  // unsigned value above the int64_t maximum would look negative if read as signed.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > 0xFFFFFFFFull : (it->get<int64_t>() < 0 || it->get<int64_t>() > 0xFFFFFFFFll)) {
    Bad(field, "must be in 0..4294967295");
  }
  return static_cast<uint32_t>(it->get<uint64_t>());
}

std::string Hex(const std::array<uint8_t, 256>& map) {
  std::string hex;
  hex.reserve(512);
  // Padding to two digits keeps the text at 512 characters, as ReadMap demands: byte 7 becomes
  // "07".
  for (uint8_t b : map) hex += fmt::format("{:02x}", b);
  return hex;
}

}  // namespace

CipherSettings CipherSettings::FromJson(const nlohmann::json& section) {
  if (!section.is_object()) throw std::runtime_error("settings \"cipher\" is missing or not an object");
  CipherSettings s;
  s.encodeMap = ReadMap(section, "encode_map");
  s.decodeMap = ReadMap(section, "decode_map");
  for (size_t x = 0; x < 256; ++x) {
    // Both tables are already known to be permutations, so this one direction also proves that
    // encoding undoes decoding.
    if (s.decodeMap[s.encodeMap[x]] != x) {
      Bad("decode_map", fmt::format("is not the inverse of \"encode_map\" (byte {:02x})", x));
    }
  }
  s.keyMultiplier = ReadUInt32(section, "key_multiplier");
  s.keyAddend = ReadUInt32(section, "key_addend");
  auto shift = section.find("key_shift");
  if (shift == section.end()) Bad("key_shift", "is missing");
  // The type test must come first, because get would throw the library's own error on a string,
  // without the field's name.
  if (!shift->is_number_integer() || shift->get<int64_t>() < 16 || shift->get<int64_t>() > 24) {
    Bad("key_shift", "must be an integer in 16..24 (a byte of the upper half of the key)");
  }
  s.keyShift = static_cast<int>(shift->get<int64_t>());
  return s;
}

nlohmann::json CipherSettings::ToJson() const {
  return {{"encode_map", Hex(encodeMap)},
          {"decode_map", Hex(decodeMap)},
          {"key_multiplier", keyMultiplier},
          {"key_addend", keyAddend},
          {"key_shift", keyShift}};
}

nlohmann::json CipherSettings::Generate(engine::Random& random) {
  CipherSettings s;
  for (size_t i = 0; i < 256; ++i) s.encodeMap[i] = static_cast<uint8_t>(i);
  // A Fisher-Yates shuffle: entry i swaps with one from 0..i, itself included, since Range leaves
  // out its upper bound. Swaps only reorder the entries, so the table stays a permutation.
  for (int i = 255; i > 0; --i) std::swap(s.encodeMap[static_cast<size_t>(i)], s.encodeMap[static_cast<size_t>(random.Range(0, i + 1))]);
  // Inverts the finished shuffle: if encodeMap[5] is 200, decodeMap[200] becomes 5.
  for (size_t i = 0; i < 256; ++i) s.decodeMap[s.encodeMap[i]] = static_cast<uint8_t>(i);
  // A multiplier of 1 mod 4 and an odd addend give the step its full period of 2^32.
  s.keyMultiplier = (random.NextUInt32() & ~3u) | 1u;
  s.keyAddend = random.NextUInt32() | 1u;
  // The bound 25 is excluded, which gives the 16..24 that FromJson accepts.
  s.keyShift = random.Range(16, 25);
  return s.ToJson();
}

}  // namespace NetFrameWork
