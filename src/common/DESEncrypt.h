#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The scrambler of archive files and of saved text files: a keyed XOR over at most 10,000
// evenly spread byte positions. Scrambling and unscrambling are the same operation. The key
// is the package's "scrambler_key" setting, shared with the tools that scramble archives.
class DESEncrypt {
 public:
  using Key = std::array<uint8_t, 16>;

  // Takes the key from the loaded settings, once; later calls change nothing.
  static void Init();
  // The key, for tools and tests that work without loaded settings.
  static void Init(const Key& key);
  static bool initialized() { return key_.has_value(); }

  // Both change the bytes in place and return the same array. Calling them before Init is a
  // programming error and throws.
  static std::vector<uint8_t>& DesEncrypt(std::vector<uint8_t>& inputBuffer);
  static std::vector<uint8_t>& DesDecrypt(std::vector<uint8_t>& inputBuffer) { return DesEncrypt(inputBuffer); }
  // The same over any span of bytes with an explicit key (tools).
  static void Apply(uint8_t* data, size_t size, const Key& key);

 private:
  static std::optional<Key> key_;
};
