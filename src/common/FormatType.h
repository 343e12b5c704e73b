#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Vector2.h"

// A member of an enumeration that StringUtility::Format converts text into.
struct EnumMember {
  std::u16string name;
  int64_t value = 0;

  friend bool operator==(const EnumMember&, const EnumMember&) = default;
};

// The type StringUtility::Format converts a text into: one of the scalar kinds, an
// enumeration given by its members, or an array of a scalar kind.
struct FormatType {
  enum class Kind { String, UInt, Int, Float, Bool, Vector2, Enum };

  Kind kind = Kind::String;
  bool isArray = false;
  std::vector<EnumMember> members;  // Kind::Enum only, in the order a name lookup tries them

  static FormatType Scalar(Kind k) { return {k, false, {}}; }
  static FormatType ArrayOf(Kind k) { return {k, true, {}}; }
  static FormatType Enumeration(std::vector<EnumMember> members) {
    return {Kind::Enum, false, std::move(members)};
  }

  // The names scripts use: "string", "int", "uint", "float", "bool", "Vector2", and
  // "string[]", "int[]", "uint[]", "float[]", "bool[]" for arrays. None for any other name.
  static std::optional<FormatType> FromName(std::string_view name);
};

// What StringUtility::Format returns for each type.
using FormatValue =
    std::variant<std::u16string, uint32_t, int32_t, float, bool, engine::Vector2, EnumMember,
                 std::vector<std::u16string>, std::vector<uint32_t>, std::vector<int32_t>,
                 std::vector<float>, std::vector<bool>>;
