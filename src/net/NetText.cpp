/*
 * Converts text one code point at a time with ICU macros, which give U+FFFD for a malformed part
 * and step past it, so each loop reaches the end of its input. DecodeUtf8 runs SanitizeUtf8 twice,
 * once to measure and once to fill.
 */
#include "net/NetText.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace NetFrameWork::NetText {

size_t SanitizeUtf8(std::string_view in, uint8_t* out, size_t capacity) {
  const auto* s = reinterpret_cast<const uint8_t*>(in.data());
  int32_t length = static_cast<int32_t>(in.size());
  int32_t i = 0;
  size_t needed = 0;
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    size_t n = static_cast<size_t>(U8_LENGTH(c));
    // Once a character does not fit, needed is past capacity, so no shorter one after it is
    // written either and the output ends on a whole character. With capacity 0, out is not touched
    // and may be null.
    if (needed + n <= capacity) {
      // A real U+FFFD in the input is three bytes starting with EF and is copied; a malformed
      // part, such as a lone FF, grows from 1 byte to 3.
      if (c == 0xFFFD && !(i - start == 3 && s[start] == 0xEF)) {
        out[needed] = 0xEF;
        out[needed + 1] = 0xBF;
        out[needed + 2] = 0xBD;
      } else {
        for (int32_t k = 0; k < i - start; ++k) out[needed + static_cast<size_t>(k)] = s[start + k];
      }
    }
    needed += n;
  }
  return needed;
}

std::string DecodeUtf8(const uint8_t* data, size_t size) {
  std::string text;
  if (size == 0) return text;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t needed = SanitizeUtf8(in, nullptr, 0);
  text.resize(needed);
  SanitizeUtf8(in, reinterpret_cast<uint8_t*>(text.data()), needed);
  return text;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  int32_t length = static_cast<int32_t>(utf8.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (U_IS_BMP(c)) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600, for example, becomes D83D DE00.
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view utf16, bool flush) {
  if (!flush && !utf16.empty() && U16_IS_LEAD(utf16.back())) utf16.remove_suffix(1);
  std::string out;
  // Three bytes per unit is the most needed: a surrogate pair takes 4 bytes for its 2 units.
  out.reserve(utf16.size() * 3);
  const auto* s = reinterpret_cast<const UChar*>(utf16.data());
  int32_t length = static_cast<int32_t>(utf16.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT_OR_FFFD(s, i, length, c);
    uint8_t bytes[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, c);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
  return out;
}

}  // namespace NetFrameWork::NetText
