#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "update/LzmaHelper.h"

namespace lzma_fixtures {

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
inline std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Compressible but not trivial content.
inline std::string Sample(size_t n, uint32_t seed = 1) {
  std::string s(n, '\0');
  uint32_t x = seed;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = (x >> 16) % 5 == 0 ? static_cast<char>(x >> 24) : static_cast<char>('a' + (x >> 20) % 6);
  }
  return s;
}

// One initial-pack entry: size, name length, name bytes as given, and the raw stream our
// compressor writes (its container without the 13-byte header), coded with the default
// properties that PackProps() returns.
inline std::vector<uint8_t> PackEntry(const std::string& storedName, const std::string& content) {
  std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(content));
  std::vector<uint8_t> entry(container.begin() + 5, container.begin() + 13);
  entry.push_back(static_cast<uint8_t>(storedName.size()));
  entry.insert(entry.end(), storedName.begin(), storedName.end());
  entry.insert(entry.end(), container.begin() + 13, container.end());
  return entry;
}

inline std::vector<uint8_t> PackProps() {
  std::vector<uint8_t> container = LzmaHelper::ZipBuffer({});
  return {container.begin(), container.begin() + 5};
}

}  // namespace lzma_fixtures
