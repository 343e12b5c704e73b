#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Conversions between the UTF-8 of scripts, files and the wire and the UTF-16 code units that
// the text functions and the protocol count positions in. Ill-formed input becomes U+FFFD: one
// per maximal ill-formed part of a UTF-8 sequence, one per surrogate without its partner (as a
// range cut through a pair leaves). A text longer than 2^31 - 1 units throws std::length_error.
class Utf16 {
 public:
  static std::u16string FromUtf8(std::string_view utf8);
  // `flush` false drops a trailing unpaired high surrogate, as an encoder that is not flushed.
  static std::string ToUtf8(std::u16string_view utf16, bool flush = true);

  // Well-formed UTF-8 of `in` written to `out` (at most `capacity` bytes); returns the length
  // it needs, which may exceed `capacity` (then only a prefix was written).
  static size_t SanitizeUtf8(std::string_view in, uint8_t* out, size_t capacity);
  // The UTF-8 bytes made well-formed.
  static std::string DecodeUtf8(const uint8_t* data, size_t size);
};
