/*
 * Converts between UTF-8 and UTF-16 with ICU and replaces malformed input with U+FFFD instead of
 * failing. Lengths pass through IcuLength because ICU counts in 32 bits, so an oversized text
 * throws. DecodeUtf8 calls SanitizeUtf8 twice, once to measure and once to write.
 */
#include "common/Utf16.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <limits>
#include <stdexcept>

namespace {

// ICU's macros index with int32_t.
int32_t IcuLength(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("text too long to convert");
  return static_cast<int32_t>(size);
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: no sequence gives more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = IcuLength(utf8.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (U_IS_BMP(c)) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16, bool flush) {
  // Without flush a high surrogate at the end is left out, since its other half may follow in the
  // next piece; the caller has to carry it over.
  if (!flush && !utf16.empty() && U16_IS_LEAD(utf16.back())) utf16.remove_suffix(1);
  // At most three bytes per unit: a pair takes four for two, a replaced surrogate three.
  std::string out(utf16.size() * 3, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), IcuLength(out.size()), &written, reinterpret_cast<const UChar*>(utf16.data()),
                     IcuLength(utf16.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-16 to UTF-8 failed: ") + u_errorName(status));
  out.resize(static_cast<size_t>(written));
  return out;
}

// The output can be longer than the input, since one stray byte becomes three.
size_t Utf16::SanitizeUtf8(std::string_view in, uint8_t* out, size_t capacity) {
  const auto* s = reinterpret_cast<const uint8_t*>(in.data());
  const int32_t length = IcuLength(in.size());
  int32_t i = 0;
  size_t needed = 0;
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    size_t n = static_cast<size_t>(U8_LENGTH(c));
    // needed grows even when nothing is written, so the full size is returned and, once a
    // character does not fit, no later one is written either.
    if (needed + n <= capacity) {
      // Bad bytes become the three bytes of U+FFFD; everything else is copied as it was.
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

std::string Utf16::DecodeUtf8(const uint8_t* data, size_t size) {
  std::string text;
  // Returns before data is read, so data may be null when size is 0.
  if (size == 0) return text;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t needed = SanitizeUtf8(in, nullptr, 0);
  text.resize(needed);
  SanitizeUtf8(in, reinterpret_cast<uint8_t*>(text.data()), needed);
  return text;
}
