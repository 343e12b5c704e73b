#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Formats a 32-bit integer with a numeric format string as the scripts write them, in the
// "en-us" culture (sign "-", group separator ",", decimal point ".", "$" currency, " %" percent):
//
//   standard formats, a letter and an optional precision of at most two digits:
//     D (decimal digits), X/x (hexadecimal of the 32 bits), N (grouped), F (fixed),
//     E/e (exponential), G/g (general), C (currency), P (percent); "" means G;
//   anything else is a custom format: 0 and # digit places, "." and "," (grouping, or
//   scaling by 1000 right before the point), % and ‰, E0 / E+0 / E-0 exponents, quoted text,
//   backslash escapes and up to three ";"-separated sections (positive; negative; zero).
//
// A letter that is no standard format for integers throws std::invalid_argument.
class NumberFormat {
 public:
  static std::string Format(int32_t value, std::string_view format);
};
