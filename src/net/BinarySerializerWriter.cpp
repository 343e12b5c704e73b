/*
 * Encodes fields as little-endian bytes into a borrowed stream, in call order. The constructor
 * reserves four bytes for the string-table offset; Serialize(std::string&) then collects text in
 * memory and writes only its position and length. Close appends the collected table and goes back
 * to fill in the offset, so table strings can be resolved from the stream only after Close.
 * SerializeUTF8String puts its text straight into the stream and does not depend on Close.
 */
#include "net/BinarySerializerWriter.h"

#include <unicode/utf16.h>

#include "common/Utf16.h"

using NetFrameWork::MemoryStream;

BinarySerializerWriter::BinarySerializerWriter(MemoryStream& writer) : m_Writer(&writer) {
  m_iWriterBeginPos = writer.Position();
  Put(int32_t{0});
}

MemoryStream& BinarySerializerWriter::Stream() const {
  if (m_Writer == nullptr) throw NetFrameWork::StreamError("Cannot write to a closed serializer.");
  return *m_Writer;
}

void BinarySerializerWriter::Serialize(char16_t& value) {
  // Half of a surrogate pair has no valid UTF-8 form of its own.
  if (U16_IS_SURROGATE(value)) throw SerializerError("a lone surrogate cannot be written as a single character");
  std::string utf8 = Utf16::ToUtf8(std::u16string_view(&value, 1));
  Stream().Write(reinterpret_cast<const uint8_t*>(utf8.data()), static_cast<int64_t>(utf8.size()));
}

template <class T>
void BinarySerializerWriter::PutArray(const std::vector<T>& items) {
  // The element count goes first, so an empty vector is a lone 0, which the reader turns into a
  // cleared vector.
  Put(static_cast<int32_t>(items.size()));
  for (T item : items) {
    if constexpr (std::is_same_v<T, engine::Vector2>) {
      Put(item.x);
      Put(item.y);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      Put(item.x);
      Put(item.y);
      Put(item.z);
    } else {
      Put(item);
    }
  }
}

void BinarySerializerWriter::Serialize(std::vector<float>& fArrays) { PutArray(fArrays); }
void BinarySerializerWriter::Serialize(std::vector<int32_t>& iArrays) { PutArray(iArrays); }
void BinarySerializerWriter::Serialize(std::vector<engine::Vector2>& fArrays) { PutArray(fArrays); }
void BinarySerializerWriter::Serialize(std::vector<engine::Vector3>& fArrays) { PutArray(fArrays); }

void BinarySerializerWriter::Serialize(std::span<uint8_t> buffer, int32_t iIndex, int32_t iLength) {
  // Added as size_t because 2147483647 + 1 would overflow int32_t and could pass the test. No
  // length is written: the reading side must already know it.
  if (iIndex < 0 || iLength < 0 || static_cast<size_t>(iIndex) + static_cast<size_t>(iLength) > buffer.size()) {
    throw SerializerError("byte range outside the buffer");
  }
  Stream().Write(buffer.data() + iIndex, iLength);
}

void BinarySerializerWriter::Serialize(std::string& str) {
  if (str.empty()) {
    // Only the -1 is written, with no length; the reader relies on this.
    Put(int32_t{-1});
    return;
  }
  std::u16string text = Utf16::FromUtf8(str);
  // Any matching stretch is reused, even inside another text: with "banana" in the table, "nan" is
  // written as position 2, length 3, and the table does not grow.
  size_t found = m_strBuffer.find(text);
  int32_t position;
  if (found != std::u16string::npos) {
    position = static_cast<int32_t>(found);
  } else {
    position = static_cast<int32_t>(m_strBuffer.size());
    m_strBuffer += text;
  }
  Put(position);
  Put(static_cast<int32_t>(text.size()));
}

void BinarySerializerWriter::SerializeUTF8String(std::string& str) {
  if (!m_Buffer) m_Buffer = std::make_unique<std::array<uint8_t, c_iStringLength>>();
  size_t n = Utf16::SanitizeUtf8(str, m_Buffer->data(), m_Buffer->size());
  // A size above the buffer's means the text did not fit; it is refused before any of it reaches
  // the stream.
  if (n > m_Buffer->size()) {
    throw SerializerError("text longer than " + std::to_string(c_iStringLength) + " bytes in UTF-8");
  }
  Stream().Write(m_Buffer->data(), static_cast<int64_t>(n));
  Put(uint8_t{0});
}

void BinarySerializerWriter::WriteLengthPrefixed(const std::string& utf8) {
  uint32_t length = static_cast<uint32_t>(utf8.size());
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
  // 0x02.
  while (length >= 0x80) {
    Put(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  Put(static_cast<uint8_t>(length));
  Stream().Write(reinterpret_cast<const uint8_t*>(utf8.data()), static_cast<int64_t>(utf8.size()));
}

void BinarySerializerWriter::Close() {
  MemoryStream& stream = Stream();
  if (!m_strBuffer.empty()) {
    // The order matters: the position is taken before the table is written, and the offset is
    // filled in last. With the offset at 0 and 10 bytes of fields, the table starts at 14 and 14
    // goes into bytes 0 to 3. With an empty table the offset stays 0, which the reader takes as no
    // table.
    m_iStringPosition = static_cast<int32_t>(stream.Position());
    WriteLengthPrefixed(Utf16::ToUtf8(m_strBuffer));
    stream.Seek(m_iWriterBeginPos);
    Put(m_iStringPosition);
  }
  stream.Close();
  m_Writer = nullptr;
}
