#pragma once
#include <array>
#include <cstdint>

#include "net/PacketBase.h"

namespace NetFrameWork {

// The 20-byte system-information record each side sends first on a new connection, unframed
// and unenciphered: version, byte order, compression and encryption methods, and the key the
// other side's encoder shall use.
class STPkgSysInfo : public PacketBase {
 public:
  static constexpr uint8_t SOCKET_VER_MAIN = 2;
  static constexpr uint8_t SOCKET_VER_SUB = 0;
  static constexpr uint8_t LOCAL_BYTEORDER = 1;
  static constexpr uint8_t SOCKET_CRYPT_METHOD_NORMAL = 1;
  static constexpr uint8_t SOCKET_CRYPT_METHOD_NO = 2;
  static constexpr int c_RecordSize = 20;
  static constexpr int c_KeySize = 12;

  uint8_t chLen = c_RecordSize;
  uint8_t chVerMain = SOCKET_VER_MAIN;
  uint8_t chVerSub = SOCKET_VER_SUB;
  uint8_t chByteOrder = LOCAL_BYTEORDER;
  uint8_t chDefCompressMethod = 0;
  uint8_t chDefEncryptMethod = SOCKET_CRYPT_METHOD_NORMAL;
  uint8_t chReserved = 0;
  uint8_t chCryptKeyLen = 0;
  std::array<uint8_t, c_KeySize> chCryptKey{};

  bool Serializer(ISerializer& serial) override;
  // Every field but chCryptKeyLen to 0, and the key bytes cleared.
  void Zero();
  // The six header fields, one log line each; never the key.
  void TraceMe() const;
};

}  // namespace NetFrameWork
