#include "net/CDefNetCryptDecoder.h"

#include <stdexcept>

#include "net/LittleEndian.h"
#include "net/SubstituteBytes.h"

namespace NetFrameWork {

CDefNetCryptDecoder::CDefNetCryptDecoder() {
  if (!CDefNetCryptKey::IsConfigured()) throw std::logic_error("the cipher settings are not loaded");
  m_Key.CreateKey();
}

CDefNetCryptDecoder::CDefNetCryptDecoder(uint32_t key) {
  if (!CDefNetCryptKey::IsConfigured()) throw std::logic_error("the cipher settings are not loaded");
  m_Key.SetKey(key);
}

int32_t CDefNetCryptDecoder::GetPublicKey(uint8_t* keys) {
  if (keys == nullptr) return 0;
  StoreLittleEndian(keys, m_Key.GetKey());
  return 4;
}

int32_t CDefNetCryptDecoder::_Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) {
  if (nSrcLen <= 0 || pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen) return 0;
  const uint8_t k = m_Key.Changekey();
  SubstituteBytes(CDefNetCryptKey::DecodeMap(), 0, k, pDes, pSrc, nSrcLen);
  return nSrcLen;
}

}  // namespace NetFrameWork
