/*
 * Turns a script's type name into a FormatType through a table of scalar names.
 */
#include "common/FormatType.h"

#include <array>
#include <utility>

std::optional<FormatType> FormatType::FromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Kind>, 6> kScalars{{
      {"string", Kind::String},
      {"int", Kind::Int},
      {"uint", Kind::UInt},
      {"float", Kind::Float},
      {"bool", Kind::Bool},
      {"Vector2", Kind::Vector2},
  }};
  // Just one suffix is taken off: "int[]" is looked up as "int", while "int[][]" leaves "int[]",
  // which matches no entry. Case matters.
  bool array = name.ends_with("[]");
  if (array) name.remove_suffix(2);
  for (const auto& [scalarName, kind] : kScalars) {
    if (name != scalarName) continue;
    // Arrays convert each piece with the standard conversion, which a vector has not.
    if (array && kind == Kind::Vector2) return std::nullopt;
    return array ? ArrayOf(kind) : Scalar(kind);
  }
  return std::nullopt;
}
