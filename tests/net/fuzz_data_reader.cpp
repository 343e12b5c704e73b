// Every BinaryDataReader read on arbitrary bytes: the first byte chooses the reads.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "net/BinaryDataReader.h"

// The reads use state that belongs to the BinaryDataReader class, so each input loads its bytes
// first and releases them last.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t ops = size > 0 ? data[0] : 0;
  BinaryDataReader::LoadData(std::vector<uint8_t>(data + (size > 0 ? 1 : 0), data + size));
  try {
    for (int i = 0; i < 64; ++i) {
      // Seven and nine share no factor, so nine steps in a row reach all nine cases. With ops 0
      // the order is 0, 7, 5, 3, 1, 8, 6, 4, 2.
      switch ((ops + i * 7) % 9) {
        case 0: BinaryDataReader::ReadInt8(); break;
        case 1: BinaryDataReader::ReadUInt8(); break;
        case 2: BinaryDataReader::ReadInt16(); break;
        case 3: BinaryDataReader::ReadUInt16(); break;
        case 4: BinaryDataReader::ReadInt32(); break;
        case 5: BinaryDataReader::ReadUInt32(); break;
        case 6: BinaryDataReader::ReadInt64(); break;
        case 7: BinaryDataReader::ReadUInt64(); break;
        default: BinaryDataReader::ReadString(); break;
      }
    }
  } catch (const std::exception&) {
  }
  // Placed after the catch so that a read that threw still releases its bytes.
  BinaryDataReader::FreeData();
  return 0;
}
