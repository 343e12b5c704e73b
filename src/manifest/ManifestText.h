#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every manifest reader shares: lines ended by CR LF, LF or CR, blanks trimmed around
// fields, and decimal numbers read without the locale.
class ManifestText {
 public:
  struct Line {
    std::string_view text;  // without its line break
    size_t number;          // from 1
  };

  // The lines of a text as a line-by-line reader sees them: a final line break ends the last
  // line rather than starting an empty one; two breaks in a row make an empty line.
  static std::vector<Line> Lines(std::string_view text);
  // Without white space (blank, tab, CR, LF, vertical tab, form feed) at either end.
  static std::string_view Trim(std::string_view text);
  // Decimal digits only, after trimming; none for anything else or a value out of range.
  static std::optional<uint32_t> Unsigned32(std::string_view text);
  // An optional sign and decimal digits, after trimming.
  static std::optional<int32_t> Signed32(std::string_view text);
  // The text quoted for an error message, cut after `shown` characters; control characters
  // shown as \xNN.
  static std::string Quote(std::string_view text, size_t shown = 80);
};
