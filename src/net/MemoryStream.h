#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace NetFrameWork {

// A failure of the byte stream under a serializer: reading past the end, writing past the end
// of a fixed buffer, use after Close. Raised to whoever reads or writes (a script, in the end).
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A seekable byte stream in memory. Over a caller's fixed array it never grows (its length
// starts as the whole array, as a stream opened over existing bytes); otherwise it owns its
// bytes and grows as it is written.
class MemoryStream {
 public:
  MemoryStream() = default;
  // Fixed: reads and writes the caller's array, which must outlive the stream.
  explicit MemoryStream(std::span<uint8_t> fixed);
  // Owns a copy of the bytes, readable from position 0; writes may grow it.
  explicit MemoryStream(std::vector<uint8_t> bytes);
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  MemoryStream(MemoryStream&&) = default;
  MemoryStream& operator=(MemoryStream&&) = default;

  int64_t Length() const { return m_iLength; }
  int64_t Position() const { return m_iPosition; }
  int64_t Capacity() const { return static_cast<int64_t>(m_Data.size()); }
  void Seek(int64_t position);
  void SetLength(int64_t length);
  void Write(const uint8_t* data, int64_t count);
  void WriteByte(uint8_t value) { Write(&value, 1); }
  // Up to `count` bytes; returns how many (0 at the end).
  int64_t Read(uint8_t* data, int64_t count);
  // The next byte, or -1 at the end.
  int ReadByte();
  // Exactly `count` bytes or an end-of-data error (the position then is unchanged).
  void ReadExactly(uint8_t* data, int64_t count);
  int64_t Remaining() const { return m_iPosition < m_iLength ? m_iLength - m_iPosition : 0; }
  void Close() { m_bClosed = true; }
  bool IsClosed() const { return m_bClosed; }
  // The bytes from 0 to the length (also after Close).
  std::span<const uint8_t> Bytes() const { return {m_Data.data(), static_cast<size_t>(m_iLength)}; }
  uint8_t* Data() { return m_Data.data(); }

 private:
  void CheckOpen() const;
  void EnsureCapacity(int64_t size);

  std::span<uint8_t> m_Data;
  std::vector<uint8_t> m_Owned;
  bool m_bFixed = false;
  bool m_bClosed = false;
  int64_t m_iLength = 0;
  int64_t m_iPosition = 0;
};

}  // namespace NetFrameWork
