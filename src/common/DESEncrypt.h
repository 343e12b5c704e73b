#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The scrambler of archive files and of saved text files: a keyed XOR over at most 10,000
// evenly spread byte positions. Scrambling and unscrambling are the same operation. The key
// is the package's "scrambler_key" setting, shared with the tools that scramble archives; it
// belongs to the running engine (a new engine starts without one). The key-less functions
// are for the main thread; work on other threads takes CurrentKey() there and uses Apply.
class DESEncrypt {
 public:
  using Key = std::array<uint8_t, 16>;

  // Takes the key from the loaded settings, once per engine; later calls change nothing.
  static void Init();
  // The key, for tests that work without loaded settings; the same rule.
  static void Init(const Key& key);
  static bool initialized();
  // The engine's key; throws std::logic_error before Init.
  static const Key& CurrentKey();

  // Both change the bytes in place and return the same array. Calling them before Init is a
  // programming error and throws.
  static std::vector<uint8_t>& DesEncrypt(std::vector<uint8_t>& inputBuffer);
  static std::vector<uint8_t>& DesDecrypt(std::vector<uint8_t>& inputBuffer) { return DesEncrypt(inputBuffer); }
  // The same over any span of bytes with an explicit key (tools, other threads).
  static void Apply(uint8_t* data, size_t size, const Key& key);
};
