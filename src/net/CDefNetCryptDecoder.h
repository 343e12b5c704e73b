#pragma once
#include "net/CDefNetCryptKey.h"
#include "net/ICryptDecoder.h"

namespace NetFrameWork {

// The mirror of the default encoder: each byte becomes decode[byte] XOR key byte. Its key is
// random from construction and goes to the server in the client's handshake record.
class CDefNetCryptDecoder : public ICryptDecoder {
 public:
  // Over the engine's cipher configuration (main thread), with a random key state.
  CDefNetCryptDecoder();
  // With a chosen key state instead (the server side, tests), over the engine's
  // configuration or a given one.
  explicit CDefNetCryptDecoder(uint32_t key);
  CDefNetCryptDecoder(std::shared_ptr<const CipherSettings> cipher, uint32_t key);
  // Writes the key state into keys[0..3], least significant byte first; returns 4.
  int32_t GetPublicKey(uint8_t* keys) override;
  int32_t Decode(uint8_t* pBuff, int32_t nLen) override { return _Decode(pBuff, nLen, pBuff, nLen); }
  int32_t Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen) override {
    return _Decode(pDes, nDesLen, pSrc, nSrcLen);
  }
  uint32_t Key() const { return m_Key.GetKey(); }
  void SetKey(uint32_t key) { m_Key.SetKey(key); }

 private:
  int32_t _Decode(uint8_t* pDes, int32_t nDesLen, const uint8_t* pSrc, int32_t nSrcLen);
  CDefNetCryptKey m_Key;
};

}  // namespace NetFrameWork
