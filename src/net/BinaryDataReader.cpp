/*
 * Keeps one byte array behind a static stream and hands it out as little-endian numbers and
 * 0-terminated text. LoadData must come first. Each read then moves the one shared position
 * forward, so callers have to ask for the fields in the order they were stored, until FreeData
 * drops the stream.
 */
#include "net/BinaryDataReader.h"

#include <array>
#include <stdexcept>

#include "common/Utf16.h"
#include "engine/ScriptReset.h"
#include "net/LittleEndian.h"

std::unique_ptr<NetFrameWork::MemoryStream> BinaryDataReader::m_reader;

void BinaryDataReader::LoadData(std::vector<uint8_t> bytes) {
  // Data the old scripts loaded is not there for a restarted Lua state.
  engine::ScriptReset::Register("BinaryDataReader", [] { m_reader.reset(); });
  m_reader = std::make_unique<NetFrameWork::MemoryStream>(std::move(bytes));
}

NetFrameWork::MemoryStream& BinaryDataReader::Reader() {
  if (!m_reader) throw std::runtime_error("BinaryDataReader: no data is loaded");
  return *m_reader;
}

// Going through Reader() makes this throw when nothing is loaded, so a second FreeData in a row is
// an error. LoadData needs no FreeData before it, because it replaces the stream.
void BinaryDataReader::FreeData() {
  Reader().Close();
  m_reader.reset();
}

template <class T>
T BinaryDataReader::Read() {
  uint8_t bytes[sizeof(T)];
  Reader().ReadExactly(bytes, sizeof(T));
  return NetFrameWork::LoadLittleEndian<T>(bytes);
}

int8_t BinaryDataReader::ReadInt8() { return Read<int8_t>(); }
uint8_t BinaryDataReader::ReadUInt8() { return Read<uint8_t>(); }
int16_t BinaryDataReader::ReadInt16() { return Read<int16_t>(); }
uint16_t BinaryDataReader::ReadUInt16() { return Read<uint16_t>(); }
int32_t BinaryDataReader::ReadInt32() { return Read<int32_t>(); }
uint32_t BinaryDataReader::ReadUInt32() { return Read<uint32_t>(); }
int64_t BinaryDataReader::ReadInt64() { return Read<int64_t>(); }
uint64_t BinaryDataReader::ReadUInt64() { return Read<uint64_t>(); }

std::string BinaryDataReader::ReadString() {
  NetFrameWork::MemoryStream& reader = Reader();
  std::array<uint8_t, c_StringLength> scratch{};
  size_t n = 0;
  for (;;) {
    // Held as int so that the negative end-of-stream result stays distinct from byte 0xFF.
    int b = reader.ReadByte();
    if (b < 0) throw NetFrameWork::StreamError("Unable to read beyond the end of the stream.");
    if (b == 0) break;
    // Tested after the 0 byte, so 256 bytes followed by a 0 still pass; a 257th non-zero byte
    // throws.
    if (n == scratch.size()) throw std::runtime_error("BinaryDataReader.ReadString: a string longer than 256 bytes");
    scratch[n++] = static_cast<uint8_t>(b);
  }
  return Utf16::DecodeUtf8(scratch.data(), n);
}
