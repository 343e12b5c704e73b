#pragma once
#include <array>
#include <memory>
#include <string>

#include "net/ISerializer.h"
#include "net/LittleEndian.h"
#include "net/MemoryStream.h"

// Writes through ISerializer into a stream. At the position where it is created it writes a
// 4-byte string-table offset (0); texts in the string-table form go into its table, which
// reaches the stream only at Close (file-like use). The network writer is never closed.
class BinarySerializerWriter : public ISerializer {
 public:
  static constexpr int c_iStringLength = 1024;

  explicit BinarySerializerWriter(NetFrameWork::MemoryStream& writer);

  using ISerializer::Serialize;
  bool IsReader() const override { return false; }
  bool HasError() const override { return m_iErrorCode != 0; }
  void Serialize(char16_t& value) override;
  void Serialize(uint8_t& value) override { Put(value); }
  void Serialize(int32_t& iValue) override { Put(iValue); }
  void Serialize(uint32_t& iValue) override { Put(iValue); }
  void Serialize(int64_t& iValue) override { Put(iValue); }
  void Serialize(uint64_t& iValue) override { Put(iValue); }
  void Serialize(int16_t& iValue) override { Put(iValue); }
  void Serialize(uint16_t& iValue) override { Put(iValue); }
  void Serialize(bool& bValue) override { Put(static_cast<uint8_t>(bValue ? 1 : 0)); }
  void Serialize(float& fValue) override { Put(fValue); }
  void Serialize(double& fValue) override { Put(fValue); }
  void Serialize(std::vector<float>& fArrays) override;
  void Serialize(std::span<uint8_t> buffer, int32_t iIndex, int32_t iLength) override;
  void Serialize(std::vector<int32_t>& iArrays) override;
  void Serialize(std::vector<engine::Vector2>& fArrays) override;
  void Serialize(std::vector<engine::Vector3>& fArrays) override;
  void Serialize(std::string& str) override;
  void SerializeUTF8String(std::string& str) override;
  int64_t Length() const override { return Stream().Length(); }
  int64_t Position() const override { return Stream().Position(); }
  // Writes the table (when not empty) and points the offset at it; then closes the stream.
  void Close() override;

  // Raw bytes, for callers that hold them as const.
  void WriteBytes(const uint8_t* data, int32_t count) { Stream().Write(data, count); }
  const std::u16string& StringTable() const { return m_strBuffer; }

 protected:
  void CheckCount(int32_t, int64_t) const override {}

 private:
  NetFrameWork::MemoryStream& Stream() const;
  template <class T>
  void Put(T value) {
    uint8_t bytes[sizeof(T)];
    NetFrameWork::StoreLittleEndian(bytes, value);
    Stream().Write(bytes, sizeof(T));
  }
  template <class T>
  void PutArray(const std::vector<T>& items);
  void WriteLengthPrefixed(const std::string& utf8);

  NetFrameWork::MemoryStream* m_Writer;
  std::u16string m_strBuffer;
  int32_t m_iStringPosition = 0;
  int64_t m_iWriterBeginPos = 0;
  int32_t m_iErrorCode = 0;
  std::unique_ptr<std::array<uint8_t, c_iStringLength>> m_Buffer;
};
