/*
 * Encodes outgoing payloads with one key byte per accepted payload, applied before the table
 * lookup where the decoder applies it after.
 */
#include "net/CDefNetCryptEncoder.h"

#include "net/LittleEndian.h"
#include "net/SubstituteBytes.h"

namespace NetFrameWork {

bool CDefNetCryptEncoder::SetPublicKey(const uint8_t* keys, int32_t /*nLen*/) {
  if (keys == nullptr) return false;
  m_Key.SetKey(LoadLittleEndian<uint32_t>(keys));
  return true;
}

int32_t CDefNetCryptEncoder::_Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) {
  if (nSrcLen <= 0 || pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen) return 0;
  // Stepped only once the checks have passed; an extra step would put later payloads out of step
  // with the decoder.
  const uint8_t k = m_Key.Changekey();
  SubstituteBytes(m_Key.EncodeMap(), k, 0, pDes, pSrc, nSrcLen);
  return nSrcLen;
}

}  // namespace NetFrameWork
