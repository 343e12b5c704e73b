#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "update/LzmaInput.h"

// One raw LZMA1 stream: decoded with the properties and size its container states (an end
// marker accepted after the last byte; with an unknown size the end marker ends it), encoded
// with the known size and no end marker.
class LzmaStream {
 public:
  static constexpr size_t kPropsSize = 5;
  static constexpr uint64_t kUnknownSize = UINT64_MAX;
  // Decoded output is gathered in chunks of these sizes, each twice the last.
  static constexpr size_t kFirstChunk = size_t{64} << 10;
  static constexpr size_t kLargestChunk = size_t{8} << 20;

  // Throws when the five property bytes are not valid LZMA properties.
  static void CheckProps(const uint8_t* props);
  // Leaves the input just after the stream's last byte. A known size above maxBytes is
  // refused before allocating; an unknown one may grow to maxBytes and no further. Memory
  // follows what is decoded, whatever size is announced.
  static std::vector<uint8_t> Decode(LzmaInput& input, const uint8_t* props, uint64_t size, uint64_t maxBytes);

  static void AppendProps(uint32_t preset, std::vector<uint8_t>& out);
  static void Encode(std::span<const uint8_t> data, uint32_t preset, std::vector<uint8_t>& out);

  static std::string LimitError(uint64_t size, uint64_t limit);
};
