/*
 * Checks the static reader that hands out values from one loaded byte block. The block and its
 * read position are shared by all calls, so each LoadData starts over with new bytes, and both
 * tests call FreeData to leave nothing loaded.
 */
#include <gtest/gtest.h>

#include "net/BinaryDataReader.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BinaryDataReader, ReadsIntegersAndStringsFrontToBack) {
  BinaryDataReader::LoadData({1, 0, 0, 0});
  EXPECT_EQ(BinaryDataReader::ReadInt32(), 1);
  BinaryDataReader::LoadData({0xFF});
  EXPECT_EQ(BinaryDataReader::ReadInt8(), -1);
  BinaryDataReader::LoadData({0xFF});
  EXPECT_EQ(BinaryDataReader::ReadUInt8(), 255);
  BinaryDataReader::LoadData({0x61, 0x62, 0, 0x63});
  // The terminator is consumed but not returned, so the next read gives 0x63.
  EXPECT_EQ(BinaryDataReader::ReadString(), "ab");
  EXPECT_EQ(BinaryDataReader::ReadUInt8(), 0x63);
  BinaryDataReader::LoadData({0});
  EXPECT_EQ(BinaryDataReader::ReadString(), "");
  // Twenty bytes for reads of 2, 2, 8 and 8, low byte first: FE FF is 0xFFFE, or -2 when signed.
  BinaryDataReader::LoadData({0xFE, 0xFF, 0x34, 0x12, 1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(BinaryDataReader::ReadInt16(), -2);
  EXPECT_EQ(BinaryDataReader::ReadUInt16(), 0x1234);
  EXPECT_EQ(BinaryDataReader::ReadInt64(), static_cast<int64_t>(0x8000000000000001ull));
  EXPECT_EQ(BinaryDataReader::ReadUInt64(), ~0ull);
  BinaryDataReader::FreeData();
}

TEST(BinaryDataReader, StringLimitsAndFailures) {
  // 256 characters still pass and 257 throw; the terminator is not counted.
  Bytes exactly(256, 'a');
  exactly.push_back(0);
  BinaryDataReader::LoadData(exactly);
  EXPECT_EQ(BinaryDataReader::ReadString(), std::string(256, 'a'));
  Bytes tooLong(257, 'a');
  tooLong.push_back(0);
  BinaryDataReader::LoadData(tooLong);
  EXPECT_THROW(BinaryDataReader::ReadString(), std::runtime_error);
  BinaryDataReader::LoadData({0x61});
  EXPECT_THROW(BinaryDataReader::ReadString(), std::runtime_error);  // no terminator
  BinaryDataReader::LoadData({1, 2});
  EXPECT_THROW(BinaryDataReader::ReadInt32(), std::runtime_error);
  BinaryDataReader::FreeData();
  // With nothing loaded, both a second free and a read throw.
  EXPECT_THROW(BinaryDataReader::FreeData(), std::runtime_error);
  EXPECT_THROW(BinaryDataReader::ReadUInt8(), std::runtime_error);
}

}  // namespace
