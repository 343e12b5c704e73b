#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "net/ISerializer.h"
#include "net/LittleEndian.h"
#include "net/MemoryStream.h"

// Reads through ISerializer from a stream. At creation it reads the 4-byte string-table
// offset and, when it is positive, the table it points at.
class BinarySerializerReader : public ISerializer {
 public:
  static constexpr int c_iStringLength = 4096;

  explicit BinarySerializerReader(NetFrameWork::MemoryStream& reader);
  // File form: an unsigned 32-bit and a signed 32-bit value in front, skipped; the other
  // arguments are not used.
  BinarySerializerReader(NetFrameWork::MemoryStream& reader, std::string_view strFileName, uint32_t uFlag,
                         int32_t iVersion);

  using ISerializer::Serialize;
  bool IsReader() const override { return true; }
  bool HasError() const override { return m_iErrorCode != 0; }
  void Serialize(char16_t& value) override;
  void Serialize(uint8_t& value) override { value = Get<uint8_t>(); }
  void Serialize(int32_t& iValue) override { iValue = Get<int32_t>(); }
  void Serialize(uint32_t& iValue) override { iValue = Get<uint32_t>(); }
  void Serialize(int64_t& iValue) override { iValue = Get<int64_t>(); }
  void Serialize(uint64_t& iValue) override { iValue = Get<uint64_t>(); }
  void Serialize(int16_t& iValue) override { iValue = Get<int16_t>(); }
  void Serialize(uint16_t& iValue) override { iValue = Get<uint16_t>(); }
  void Serialize(bool& bValue) override { bValue = Get<uint8_t>() != 0; }
  void Serialize(float& fValue) override { fValue = Get<float>(); }
  void Serialize(double& fValue) override { fValue = Get<double>(); }
  void Serialize(std::vector<float>& fArrays) override;
  void Serialize(std::span<uint8_t> buffer, int32_t iIndex, int32_t iLength) override;
  void Serialize(std::vector<int32_t>& iArrays) override;
  void Serialize(std::vector<engine::Vector2>& fArrays) override;
  void Serialize(std::vector<engine::Vector3>& fArrays) override;
  void Serialize(std::string& str) override;
  // Bytes up to a 0 byte (consumed, not part of the text), or 4096 bytes without one.
  void SerializeUTF8String(std::string& str) override;
  int64_t Length() const override { return Stream().Length(); }
  int64_t Position() const override { return Stream().Position(); }
  void Close() override;

  const std::u16string& StringTable() const { return m_strBuffer; }

 protected:
  void CheckCount(int32_t count, int64_t elementSize) const override;

 private:
  NetFrameWork::MemoryStream& Stream() const;
  void ReadTable();
  template <class T>
  T Get() {
    uint8_t bytes[sizeof(T)];
    Stream().ReadExactly(bytes, sizeof(T));
    return NetFrameWork::LoadLittleEndian<T>(bytes);
  }
  template <class T>
  void GetArray(std::vector<T>& items, int64_t elementSize);

  NetFrameWork::MemoryStream* m_Reader;
  std::u16string m_strBuffer;
  int32_t m_iStringPosition = 0;
  int32_t m_iErrorCode = 0;
  std::unique_ptr<std::array<uint8_t, c_iStringLength>> m_Buffer;
};
