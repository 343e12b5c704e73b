#pragma once
#include <cstdint>

namespace NetFrameWork {

// The cipher of the client-to-server direction. Buffers are raw arrays with their lengths; a
// null array counts as absent.
class ICryptEncoder {
 public:
  virtual ~ICryptEncoder() = default;
  virtual bool SetPublicKey(const uint8_t* keys, int32_t nLen) = 0;
  virtual float GetMaxMulti() const { return 1.0f; }
  virtual bool CanUseSameBuff() const { return true; }
  // In place; returns the count encoded (0 when nothing was done).
  virtual int32_t Encode(uint8_t* pBuff, int32_t nLen) = 0;
  virtual int32_t Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) = 0;
};

}  // namespace NetFrameWork
