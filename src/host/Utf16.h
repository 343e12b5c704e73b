#pragma once
#include <string>
#include <string_view>

// Conversions between the UTF-8 of scripts and files and the UTF-16 code units the text
// functions count positions in. Ill-formed input (a broken UTF-8 sequence, a surrogate
// without its partner, as a range cut through a pair leaves) becomes U+FFFD.
class Utf16 {
 public:
  static std::u16string FromUtf8(std::string_view utf8);
  static std::string ToUtf8(std::u16string_view utf16);
};
