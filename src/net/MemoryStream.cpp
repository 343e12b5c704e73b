/*
 * A byte stream over either a fixed caller-supplied buffer or a growing vector of its own. One
 * position serves both reading and writing, and the logical length is kept apart from the
 * capacity.
 */
#include "net/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace NetFrameWork {

MemoryStream::MemoryStream(std::span<uint8_t> fixed)
    : m_Data(fixed), m_bFixed(true), m_iLength(static_cast<int64_t>(fixed.size())) {}

MemoryStream::MemoryStream(std::vector<uint8_t> bytes)
    : m_Owned(std::move(bytes)), m_iLength(static_cast<int64_t>(m_Owned.size())) {
  m_Data = m_Owned;
}

void MemoryStream::CheckOpen() const {
  if (m_bClosed) throw StreamError("Cannot access a closed Stream.");
}

void MemoryStream::Seek(int64_t position) {
  CheckOpen();
  if (position < 0) throw StreamError("An attempt was made to move the position before the beginning of the stream.");
  // A position past the end is accepted; ReadByte then returns -1, and a later Write fills the gap
  // with zeros.
  m_iPosition = position;
}

void MemoryStream::EnsureCapacity(int64_t size) {
  if (size <= Capacity()) return;
  if (m_bFixed) throw StreamError("Memory stream is not expandable.");
  // At least doubles, so many small writes cause few reallocations: from empty, 10 bytes allocate
  // 256, and needing 300 then gives 512.
  size_t grown = std::max<size_t>(static_cast<size_t>(size), m_Owned.size() * 2);
  m_Owned.resize(std::max<size_t>(grown, 256));
  // The resize may have moved the bytes, so the view must be taken again.
  m_Data = m_Owned;
}

void MemoryStream::SetLength(int64_t length) {
  CheckOpen();
  if (length < 0) throw StreamError("Stream length must be non-negative.");
  EnsureCapacity(length);
  // Clears what an earlier, longer content may have left there.
  if (length > m_iLength) std::memset(m_Data.data() + m_iLength, 0, static_cast<size_t>(length - m_iLength));
  m_iLength = length;
  if (m_iPosition > length) m_iPosition = length;
}

void MemoryStream::Write(const uint8_t* data, int64_t count) {
  CheckOpen();
  if (count <= 0) return;
  int64_t end = m_iPosition + count;
  EnsureCapacity(end);
  // With length 4 and position 10, writing 2 bytes zeroes bytes 4..9 and makes the length 12.
  if (m_iPosition > m_iLength) std::memset(m_Data.data() + m_iLength, 0, static_cast<size_t>(m_iPosition - m_iLength));
  std::memcpy(m_Data.data() + m_iPosition, data, static_cast<size_t>(count));
  m_iPosition = end;
  m_iLength = std::max(m_iLength, end);
}

int64_t MemoryStream::Read(uint8_t* data, int64_t count) {
  CheckOpen();
  int64_t n = std::min(count, Remaining());
  if (n <= 0) return 0;
  std::memcpy(data, m_Data.data() + m_iPosition, static_cast<size_t>(n));
  m_iPosition += n;
  return n;
}

int MemoryStream::ReadByte() {
  CheckOpen();
  if (m_iPosition >= m_iLength) return -1;
  return m_Data[static_cast<size_t>(m_iPosition++)];
}

void MemoryStream::ReadExactly(uint8_t* data, int64_t count) {
  CheckOpen();
  // Checked before copying, so a failure leaves the position and destination unchanged, where Read
  // would return fewer bytes.
  if (count > Remaining()) throw StreamError("Unable to read beyond the end of the stream.");
  Read(data, count);
}

}  // namespace NetFrameWork
