#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/MemoryStream.h"

// A static reader over one loaded byte array at a time, read front to back by the scripts
// (replay files are loaded into it for the length of one event). Every failure (nothing
// loaded, reading past the end, a string without its 0 byte or longer than 256 bytes) is an
// error raised to the caller.
class BinaryDataReader {
 public:
  static constexpr size_t c_StringLength = 256;

  static void LoadData(std::vector<uint8_t> bytes);
  static void FreeData();
  static bool IsLoaded() { return m_reader != nullptr; }
  static int8_t ReadInt8();
  static uint8_t ReadUInt8();
  static int16_t ReadInt16();
  static uint16_t ReadUInt16();
  static int32_t ReadInt32();
  static uint32_t ReadUInt32();
  static int64_t ReadInt64();
  static uint64_t ReadUInt64();
  // UTF-8 bytes up to a 0 byte (consumed, not part of the text).
  static std::string ReadString();

 private:
  template <class T>
  static T Read();
  static NetFrameWork::MemoryStream& Reader();

  static std::unique_ptr<NetFrameWork::MemoryStream> m_reader;
};
