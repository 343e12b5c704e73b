#pragma once
#include <cstring>

#include "net/ICryptDecoder.h"

namespace NetFrameWork {

// Leaves payloads as they are; offers no key, which the handshake turns into "no cipher".
class CNullCryptDecoder : public ICryptDecoder {
 public:
  int32_t GetPublicKey(uint8_t* /*keys*/) override { return 0; }
  int32_t Decode(uint8_t* pBuff, int32_t nLen) override { return pBuff == nullptr ? 0 : nLen; }
  int32_t Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) override {
    if (pDes == nullptr || pSrc == nullptr || nDesLen < nSrcLen || nSrcLen <= 0) return 0;
    if (pDes != pSrc) std::memmove(pDes, pSrc, static_cast<size_t>(nSrcLen));
    return nSrcLen;
  }
};

}  // namespace NetFrameWork
