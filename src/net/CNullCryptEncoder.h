#pragma once
#include <cstring>

#include "net/ICryptEncoder.h"

namespace NetFrameWork {

// Leaves payloads as they are (private addresses, or a server that asks for no cipher).
class CNullCryptEncoder : public ICryptEncoder {
 public:
  bool SetPublicKey(const uint8_t* /*keys*/, int32_t /*nLen*/) override { return true; }
  int32_t Encode(uint8_t* pBuff, int32_t nLen) override { return pBuff == nullptr ? 0 : nLen; }
  int32_t Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) override {
    if (pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen || nSrcLen <= 0) return 0;
    if (pDes != pSrc) std::memmove(pDes, pSrc, static_cast<size_t>(nSrcLen));
    return nSrcLen;
  }
};

}  // namespace NetFrameWork
