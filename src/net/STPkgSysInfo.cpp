/*
 * Fixes the wire layout of the handshake record: eight one-byte fields, then the key block. One
 * sequence of calls serves both writing and reading, so changing its order changes the format for
 * both directions.
 */
#include "net/STPkgSysInfo.h"

#include <fmt/format.h>

#include "net/ISerializer.h"
#include "net/NetGlobal.h"

namespace NetFrameWork {

bool STPkgSysInfo::Serializer(ISerializer& serial) {
  serial.Serialize(chLen);
  serial.Serialize(chVerMain);
  serial.Serialize(chVerSub);
  serial.Serialize(chByteOrder);
  serial.Serialize(chDefCompressMethod);
  serial.Serialize(chDefEncryptMethod);
  serial.Serialize(chReserved);
  serial.Serialize(chCryptKeyLen);
  // All 12 key bytes are passed whatever chCryptKeyLen says; 8 + 12 gives the 20 bytes that
  // OnReceiveFirstPacket demands.
  serial.Serialize(std::span<uint8_t>(chCryptKey), 0, c_KeySize);
  return true;
}

void STPkgSysInfo::Zero() {
  chLen = chVerMain = chVerSub = chByteOrder = chDefCompressMethod = chDefEncryptMethod = chReserved = 0;
  chCryptKey.fill(0);
}

void STPkgSysInfo::TraceMe() const {
  NetGlobal::Log(fmt::format("chLen={}", chLen));
  NetGlobal::Log(fmt::format("chVerMain={}", chVerMain));
  NetGlobal::Log(fmt::format("chVerSub={}", chVerSub));
  NetGlobal::Log(fmt::format("chByteOrder={}", chByteOrder));
  NetGlobal::Log(fmt::format("chDefCompressMethod={}", chDefCompressMethod));
  NetGlobal::Log(fmt::format("chDefEncryptMethod={}", chDefEncryptMethod));
}

}  // namespace NetFrameWork
