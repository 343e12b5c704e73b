#include "net/CDefNetCryptEncoder.h"

#include <stdexcept>

#include "net/LittleEndian.h"
#include "net/SubstituteBytes.h"

namespace NetFrameWork {

CDefNetCryptEncoder::CDefNetCryptEncoder() {
  if (!CDefNetCryptKey::IsConfigured()) throw std::logic_error("the cipher settings are not loaded");
}

bool CDefNetCryptEncoder::SetPublicKey(const uint8_t* keys, int32_t /*nLen*/) {
  if (keys == nullptr) return false;
  m_Key.SetKey(LoadLittleEndian<uint32_t>(keys));
  return true;
}

int32_t CDefNetCryptEncoder::_Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) {
  if (nSrcLen <= 0 || pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen) return 0;
  const uint8_t k = m_Key.Changekey();
  const auto& map = CDefNetCryptKey::EncodeMap();
  if (nSrcLen < kKeyedTableFrom) {
    for (int32_t i = 0; i < nSrcLen; ++i) pDes[i] = map[static_cast<uint8_t>(pSrc[i] ^ k)];
    return nSrcLen;
  }
  // Longer payloads: the table with the key byte folded in, eight bytes per load and store.
  std::array<uint8_t, 256> keyed;
  for (int x = 0; x < 256; ++x) keyed[static_cast<size_t>(x)] = map[static_cast<uint8_t>(x ^ k)];
  SubstituteBytes(keyed, pDes, pSrc, nSrcLen);
  return nSrcLen;
}

}  // namespace NetFrameWork
