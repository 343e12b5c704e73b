#include "net/CDefNetCryptKey.h"

#include <stdexcept>

#include "engine/Engine.h"

namespace NetFrameWork {

std::array<uint8_t, 256> CDefNetCryptKey::s_EncodeMap{};
std::array<uint8_t, 256> CDefNetCryptKey::s_DecodeMap{};
uint32_t CDefNetCryptKey::s_ulMultiplier = 0;
uint32_t CDefNetCryptKey::s_ulAddend = 0;
int CDefNetCryptKey::s_iKeyShift = 16;
bool CDefNetCryptKey::s_bConfigured = false;

void CDefNetCryptKey::Configure(const CipherSettings& settings) {
  s_EncodeMap = settings.encodeMap;
  s_DecodeMap = settings.decodeMap;
  s_ulMultiplier = settings.keyMultiplier;
  s_ulAddend = settings.keyAddend;
  s_iKeyShift = settings.keyShift;
  s_bConfigured = true;
}

void CDefNetCryptKey::CreateKey() {
  engine::Engine& e = engine::Engine::Current();
  uint32_t draw = static_cast<uint32_t>(e.random().Range(0, 65535));
  m_ulKey = draw ^ static_cast<uint32_t>(e.time().frameCount());
}

uint8_t CDefNetCryptKey::Changekey() {
  m_ulKey = m_ulKey * s_ulMultiplier + s_ulAddend;
  return static_cast<uint8_t>((m_ulKey >> s_iKeyShift) & 0xFF);
}

}  // namespace NetFrameWork
