// Arbitrary received bytes, in arbitrary chunks, through frame cutting and deciphering.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "NetTestSettings.h"
#include "net/CDefNetCryptDecoder.h"
#include "net/NetPacketMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using NetFrameWork::NetPacketMessage;
  static NetPacketMessage receive(65535, 65535, false);
  receive.ClearBuffer();
  receive.SetDecoder(size % 2 ? std::make_shared<NetFrameWork::CDefNetCryptDecoder>(net_test::TestCipher(), 0x1234u) : nullptr);
  // The first byte picks the chunk size; chunks are sometimes repeated to fill the ring.
  size_t chunk = size == 0 ? 1 : 1 + size_t{data[0]} * 37;
  std::vector<uint8_t> out(65535);
  for (size_t at = size ? 1 : 0; at < size; at += chunk) {
    size_t n = std::min(chunk, size - at);
    int repeat = (data[at] & 0x0F) == 0x0F ? 40 : 1;
    for (int r = 0; r < repeat; ++r) {
      if (!receive.ReceiveData(data + at, static_cast<int32_t>(n))) break;
    }
    for (int32_t got; (got = receive.CutPacket()) >= 0;) {
      if (got > 65535) __builtin_trap();
      ISerializer& sr = receive.Serializer();
      if (sr.Length() != got || sr.Position() != 0) __builtin_trap();
      sr.Serialize(std::span<uint8_t>(out), 0, got);
    }
    if (receive.RingDataSize() > 65535 + 4) __builtin_trap();
  }
  return 0;
}
