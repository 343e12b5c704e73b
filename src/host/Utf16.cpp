/*
 * Converts text between UTF-8 and UTF-16 through ICU's UnicodeString, after checking that the
 * input's length fits ICU's 32-bit count.
 */
#include "host/Utf16.h"

#include <unicode/unistr.h>

#include <limits>
#include <stdexcept>

namespace {

int32_t IcuLength(size_t size) {
  // The largest length accepted is 2147483647; one more would not fit int32_t.
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("text too long to convert");
  return static_cast<int32_t>(size);
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), IcuLength(utf8.size())));
  // length() counts code units: U+1F600, four bytes in UTF-8, gives 2.
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
  // Read-only alias: no copy of the input.
  icu::UnicodeString s(false, utf16.data(), IcuLength(utf16.size()));
  std::string out;
  s.toUTF8String(out);
  return out;
}
