#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "net/CipherSettings.h"

namespace NetFrameWork {

// The key state of the default cipher over one cipher configuration: the substitution
// tables, the step constants and the key-byte window, shared with the game server. The
// client's configuration belongs to the running engine (Configure, at start-up from the
// package settings); the server and tests may hand one over directly.
class CDefNetCryptKey {
 public:
  // The running engine's configuration; main thread only.
  static void Configure(const CipherSettings& settings);
  static bool IsConfigured();
  // Throws std::logic_error when the engine has none.
  static std::shared_ptr<const CipherSettings> Configured();

  // Over the engine's configuration (main thread), or a given one.
  CDefNetCryptKey() : CDefNetCryptKey(Configured()) {}
  explicit CDefNetCryptKey(std::shared_ptr<const CipherSettings> cipher);

  const std::array<uint8_t, 256>& EncodeMap() const { return m_Cipher->encodeMap; }
  const std::array<uint8_t, 256>& DecodeMap() const { return m_Cipher->decodeMap; }
  const std::shared_ptr<const CipherSettings>& cipher() const { return m_Cipher; }

  // A random state: a draw from [0, 65535) of the engine's generator, XOR the frame count.
  void CreateKey();
  void SetKey(uint32_t ulKey) { m_ulKey = ulKey; }
  uint32_t GetKey() const { return m_ulKey; }
  // One step of the key; returns the key byte of the new state.
  uint8_t Changekey();

 private:
  std::shared_ptr<const CipherSettings> m_Cipher;
  uint32_t m_ulKey = 0;
};

}  // namespace NetFrameWork
