/*
 * Keeps one cipher configuration per running engine and steps a 32-bit key state over it.
 * Configure has to run before a key is built from the engine's settings, or the constructor
 * throws.
 */
#include "net/CDefNetCryptKey.h"

#include <stdexcept>

#include "engine/Engine.h"

namespace NetFrameWork {

namespace {
// The running engine's cipher.
struct ConfiguredCipher {
  std::shared_ptr<const CipherSettings> settings;
};
}  // namespace

void CDefNetCryptKey::Configure(const CipherSettings& settings) {
  // Stores a fresh immutable copy, so keys built earlier keep the settings they already share.
  engine::Engine::Current().subsystems().Get<ConfiguredCipher>().settings = std::make_shared<const CipherSettings>(settings);
}

bool CDefNetCryptKey::IsConfigured() {
  engine::Engine* e = engine::Engine::TryCurrent();
  const ConfiguredCipher* c = e == nullptr ? nullptr : e->subsystems().Find<ConfiguredCipher>();
  return c != nullptr && c->settings != nullptr;
}

std::shared_ptr<const CipherSettings> CDefNetCryptKey::Configured() {
  if (!IsConfigured()) throw std::logic_error("the cipher settings are not loaded");
  return engine::Engine::Current().subsystems().Find<ConfiguredCipher>()->settings;
}

CDefNetCryptKey::CDefNetCryptKey(std::shared_ptr<const CipherSettings> cipher) : m_Cipher(std::move(cipher)) {
  if (m_Cipher == nullptr) throw std::logic_error("the cipher settings are not loaded");
}

void CDefNetCryptKey::CreateKey() {
  engine::Engine& e = engine::Engine::Current();
  uint32_t draw = static_cast<uint32_t>(e.random().Range(0, 65535));
  m_ulKey = draw ^ static_cast<uint32_t>(e.time().frameCount());
}

uint8_t CDefNetCryptKey::Changekey() {
  // Unsigned arithmetic wraps mod 2^32. With multiplier 5, addend 3 and shift 16, state 0x00020000
  // becomes 0x000A0003 and the returned byte is 0x0A.
  m_ulKey = m_ulKey * m_Cipher->keyMultiplier + m_Cipher->keyAddend;
  return static_cast<uint8_t>((m_ulKey >> m_Cipher->keyShift) & 0xFF);
}

}  // namespace NetFrameWork
