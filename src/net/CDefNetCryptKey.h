#pragma once
#include <array>
#include <cstdint>

#include "net/CipherSettings.h"

namespace NetFrameWork {

// The key state of the default cipher, and the configuration every instance shares: the
// substitution tables, the step constants and the key-byte window. The configuration is
// installed once at start-up from the package settings, before any connection.
class CDefNetCryptKey {
 public:
  static void Configure(const CipherSettings& settings);
  static bool IsConfigured() { return s_bConfigured; }
  static const std::array<uint8_t, 256>& EncodeMap() { return s_EncodeMap; }
  static const std::array<uint8_t, 256>& DecodeMap() { return s_DecodeMap; }

  // A random state: a draw from [0, 65535) of the engine's generator, XOR the frame count.
  void CreateKey();
  void SetKey(uint32_t ulKey) { m_ulKey = ulKey; }
  uint32_t GetKey() const { return m_ulKey; }
  // One step of the key; returns the key byte of the new state.
  uint8_t Changekey();

 private:
  static std::array<uint8_t, 256> s_EncodeMap;
  static std::array<uint8_t, 256> s_DecodeMap;
  static uint32_t s_ulMultiplier;
  static uint32_t s_ulAddend;
  static int s_iKeyShift;
  static bool s_bConfigured;

  uint32_t m_ulKey = 0;
};

}  // namespace NetFrameWork
