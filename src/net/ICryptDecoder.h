#pragma once
#include <cstdint>

namespace NetFrameWork {

// The cipher of the server-to-client direction.
class ICryptDecoder {
 public:
  virtual ~ICryptDecoder() = default;
  // Writes the key the peer's encoder needs (at least 4 bytes of room); returns its length.
  virtual int32_t GetPublicKey(uint8_t* keys) = 0;
  virtual float GetMaxMulti() const { return 1.0f; }
  virtual bool CanUseSameBuff() const { return true; }
  virtual int32_t Decode(uint8_t* pBuff, int32_t nLen) = 0;
  virtual int32_t Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) = 0;
};

}  // namespace NetFrameWork
