#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NetFrameWork {

// Text conversions of the protocol. Text is UTF-8 in the host and UTF-16 where the protocol
// counts characters; malformed UTF-8 becomes U+FFFD (one per maximal ill-formed part), an
// unpaired surrogate becomes U+FFFD, except a high surrogate at the very end, which an encode
// without the final flush drops.
namespace NetText {

// Well-formed UTF-8 of `in` written to `out` (at most `capacity` bytes); returns the length
// it needs, which may exceed `capacity` (then only a prefix was written).
size_t SanitizeUtf8(std::string_view in, uint8_t* out, size_t capacity);
// The UTF-8 bytes decoded (and so made well-formed).
std::string DecodeUtf8(const uint8_t* data, size_t size);
std::u16string ToUtf16(std::string_view utf8);
// `flush` false drops a trailing unpaired high surrogate, as an encoder that is not flushed.
std::string ToUtf8(std::u16string_view utf16, bool flush = true);

}  // namespace NetText
}  // namespace NetFrameWork
