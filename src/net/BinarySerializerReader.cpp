/*
 * Decodes little-endian fields from a borrowed stream, in the order the caller asks for them.
 * Construction first loads the string table, which lies elsewhere in the stream, and then returns
 * to the fields. From then on a table string is just a position and a length in the stream,
 * resolved against the copy in memory, while SerializeUTF8String reads its text in place. Every
 * access goes through Stream(), which throws once Close has dropped the pointer.
 */
#include "net/BinarySerializerReader.h"

#include <unicode/utf8.h>

#include "common/Utf16.h"

using NetFrameWork::MemoryStream;
using NetFrameWork::StreamError;

BinarySerializerReader::BinarySerializerReader(MemoryStream& reader) : m_Reader(&reader) { ReadTable(); }

BinarySerializerReader::BinarySerializerReader(MemoryStream& reader, std::string_view /*strFileName*/,
                                               uint32_t /*uFlag*/, int32_t /*iVersion*/)
    : m_Reader(&reader) {
  // Both leading values must be consumed before ReadTable, which takes the table offset from the
  // current position.
  Get<uint32_t>();
  Get<int32_t>();
  ReadTable();
}

MemoryStream& BinarySerializerReader::Stream() const {
  if (m_Reader == nullptr) throw StreamError("Cannot read from a closed serializer.");
  return *m_Reader;
}

void BinarySerializerReader::ReadTable() {
  m_iStringPosition = Get<int32_t>();
  if (m_iStringPosition <= 0) return;
  MemoryStream& stream = Stream();
  // The fields start right after the offset, so this position is restored once the table has been
  // read.
  const int64_t back = stream.Position();
  stream.Seek(m_iStringPosition);
  // Length-prefixed UTF-8: the byte count in 7-bit groups, least significant first.
  uint32_t length = 0;
  // Example: bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300. A fifth byte that still has
  // its high bit set leads to shift 35 and is rejected, which bounds the loop and keeps the shift
  // below 32 bits.
  for (int shift = 0;; shift += 7) {
    if (shift >= 35) throw SerializerError("malformed length of the string table");
    uint8_t b = Get<uint8_t>();
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  // Checked before the allocation, so a corrupt length cannot request up to 4 GB.
  if (length > static_cast<uint64_t>(stream.Remaining())) throw StreamError("Unable to read beyond the end of the stream.");
  std::vector<uint8_t> bytes(length);
  stream.ReadExactly(bytes.data(), length);
  // Kept as UTF-16 because the stored positions and lengths count UTF-16 units, not bytes.
  m_strBuffer = Utf16::FromUtf8(
      Utf16::DecodeUtf8(bytes.data(), bytes.size()));
  stream.Seek(back);
}

// Compares the bytes an array needs with those left, before memory is reserved for it. The product
// is taken in 64 bits: a count of 2147483647 times 12 would overflow 32.
void BinarySerializerReader::CheckCount(int32_t count, int64_t elementSize) const {
  if (static_cast<int64_t>(count) * elementSize > Stream().Remaining()) {
    throw StreamError("Unable to read beyond the end of the stream.");
  }
}

// Reads one UTF-8 character of one to four bytes. Ill-formed input gives U+FFFD and consumes only
// the bad part, so the next read starts at the first byte that may be good.
void BinarySerializerReader::Serialize(char16_t& value) {
  MemoryStream& stream = Stream();
  uint8_t bytes[4];
  int lead = stream.ReadByte();
  if (lead < 0) throw StreamError("Unable to read beyond the end of the stream.");
  bytes[0] = static_cast<uint8_t>(lead);
  int32_t count = 1;
  int32_t expected = 1 + (U8_IS_LEAD(lead) ? U8_COUNT_TRAIL_BYTES(lead) : 0);
  while (count < expected) {
    int next = stream.ReadByte();
    if (next < 0) break;
    if (!U8_IS_TRAIL(next)) {
      // This byte belongs to the next character, so it is put back. E2 82 41 gives U+FFFD and
      // leaves 41 unread.
      stream.Seek(stream.Position() - 1);
      break;
    }
    bytes[count++] = static_cast<uint8_t>(next);
  }
  int32_t i = 0;
  UChar32 c;
  U8_NEXT_OR_FFFD(bytes, i, count, c);
  // In E0 80 80 both followers look like trail bytes, but decoding stops after E0 (i = 1, count =
  // 3), so the stream steps back by 2.
  if (i < count) stream.Seek(stream.Position() - (count - i));  // bytes past an ill-formed part
  // A character above U+FFFF needs two UTF-16 units and cannot fit; its four bytes stay consumed.
  value = c > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(c);
}

template <class T>
void BinarySerializerReader::GetArray(std::vector<T>& items, int64_t elementSize) {
  int32_t count = Get<int32_t>();
  if (count <= 0) {
    items.clear();
    return;
  }
  CheckCount(count, elementSize);
  // Filled aside and moved in at the end, so the caller's vector keeps its old content if a read
  // throws.
  std::vector<T> read(static_cast<size_t>(count));
  for (T& item : read) {
    if constexpr (std::is_same_v<T, engine::Vector2>) {
      item.x = Get<float>();
      item.y = Get<float>();
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      item.x = Get<float>();
      item.y = Get<float>();
      item.z = Get<float>();
    } else {
      item = Get<T>();
    }
  }
  items = std::move(read);
}

void BinarySerializerReader::Serialize(std::vector<float>& fArrays) { GetArray(fArrays, 4); }
void BinarySerializerReader::Serialize(std::vector<int32_t>& iArrays) { GetArray(iArrays, 4); }
void BinarySerializerReader::Serialize(std::vector<engine::Vector2>& fArrays) { GetArray(fArrays, 8); }
void BinarySerializerReader::Serialize(std::vector<engine::Vector3>& fArrays) { GetArray(fArrays, 12); }

void BinarySerializerReader::Serialize(std::span<uint8_t> buffer, int32_t iIndex, int32_t iLength) {
  if (iIndex < 0 || iLength < 0 || static_cast<size_t>(iIndex) + static_cast<size_t>(iLength) > buffer.size()) {
    throw SerializerError("byte range outside the buffer");
  }
  Stream().Read(buffer.data() + iIndex, iLength);
}

void BinarySerializerReader::Serialize(std::string& str) {
  int32_t position = Get<int32_t>();
  // A negative position stands for the empty string and has no length after it, so reading one
  // here would swallow the next field.
  if (position < 0) {
    str.clear();
    return;
  }
  int32_t length = Get<int32_t>();
  const auto size = static_cast<int64_t>(m_strBuffer.size());
  if (length < 0 || position > size || length > size - position) {
    throw SerializerError("string-table range outside the table");
  }
  str = Utf16::ToUtf8(std::u16string_view(m_strBuffer).substr(static_cast<size_t>(position),
                                                                               static_cast<size_t>(length)));
}

void BinarySerializerReader::SerializeUTF8String(std::string& str) {
  MemoryStream& stream = Stream();
  // Allocated on first use and then reused by later calls.
  if (!m_Buffer) m_Buffer = std::make_unique<std::array<uint8_t, c_iStringLength>>();
  size_t n = 0;
  while (n < m_Buffer->size()) {
    int b = stream.ReadByte();
    if (b < 0) throw StreamError("Unable to read beyond the end of the stream.");
    if (b == 0) break;
    (*m_Buffer)[n++] = static_cast<uint8_t>(b);
  }
  str = Utf16::DecodeUtf8(m_Buffer->data(), n);
}

void BinarySerializerReader::Close() {
  Stream().Close();
  m_Reader = nullptr;
}
