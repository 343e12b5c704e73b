#pragma once
#include "net/CDefNetCryptKey.h"
#include "net/ICryptEncoder.h"

namespace NetFrameWork {

// Per-payload keyed substitution: one key step per payload, then each byte becomes
// encode[byte XOR key byte]. The key (state 0 until then) comes from the server's reply.
class CDefNetCryptEncoder : public ICryptEncoder {
 public:
  // Over the engine's cipher configuration (main thread), or a given one.
  CDefNetCryptEncoder() = default;
  explicit CDefNetCryptEncoder(std::shared_ptr<const CipherSettings> cipher) : m_Key(std::move(cipher)) {}
  // The first 4 bytes, little-endian, become the key state.
  bool SetPublicKey(const uint8_t* keys, int32_t nLen) override;
  int32_t Encode(uint8_t* pBuff, int32_t nLen) override { return _Encode(pBuff, nLen, pBuff, nLen); }
  int32_t Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) override {
    return _Encode(pDes, nDesLen, pSrc, nSrcLen);
  }
  uint32_t Key() const { return m_Key.GetKey(); }

 private:
  int32_t _Encode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen);
  CDefNetCryptKey m_Key;
};

}  // namespace NetFrameWork
