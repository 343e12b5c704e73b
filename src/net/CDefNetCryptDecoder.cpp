/*
 * Turns received payloads back into plain bytes, moving the key once per accepted payload, so it
 * matches only an encoder that handles the same payloads in the same order from the same key.
 */
#include "net/CDefNetCryptDecoder.h"

#include "net/LittleEndian.h"
#include "net/SubstituteBytes.h"

namespace NetFrameWork {

CDefNetCryptDecoder::CDefNetCryptDecoder() { m_Key.CreateKey(); }

CDefNetCryptDecoder::CDefNetCryptDecoder(uint32_t key) { m_Key.SetKey(key); }

CDefNetCryptDecoder::CDefNetCryptDecoder(std::shared_ptr<const CipherSettings> cipher, uint32_t key)
    : m_Key(std::move(cipher)) {
  m_Key.SetKey(key);
}

int32_t CDefNetCryptDecoder::GetPublicKey(uint8_t* keys) {
  if (keys == nullptr) return 0;
  StoreLittleEndian(keys, m_Key.GetKey());
  return 4;
}

int32_t CDefNetCryptDecoder::_Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) {
  // A refused or empty payload returns before Changekey, so the key state does not move.
  if (nSrcLen <= 0 || pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen) return 0;
  const uint8_t k = m_Key.Changekey();
  SubstituteBytes(m_Key.DecodeMap(), 0, k, pDes, pSrc, nSrcLen);
  return nSrcLen;
}

}  // namespace NetFrameWork
