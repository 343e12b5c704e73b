/*
 * Moves bytes through one fixed array using a read index, a write index and a count of stored
 * bytes. A block that reaches the end of the array continues at its start, so a transfer takes at
 * most two copies. WritePack stores a 16-bit length and then the payload, and Read takes that same
 * layout out again. Between calls both indices stay below the capacity, which the size
 * calculations rely on.
 */
#include "net/ByteRingBuffer.h"

#include <algorithm>
#include <cstring>

#include "net/MemoryStream.h"
#include "net/NetGlobal.h"

namespace NetFrameWork {

ByteRingBuffer::ByteRingBuffer(int32_t InBufferSize) {
  if (InBufferSize > 0) Alloc(InBufferSize);
}

void ByteRingBuffer::Alloc(int32_t iBufferSize) {
  // The queue must be empty here: stored bytes are not carried over, and the count is left as it
  // is.
  NetGlobal::AssertLog(m_iDataSize == 0, "ByteRingBuffer Alloc");
  m_RingBuffers.assign(static_cast<size_t>(std::max(iBufferSize, 0)), 0);
  m_iBufferSize = std::max(iBufferSize, 0);
  m_iReadIndex = 0;
  m_iWriteIndex = 0;
}

void ByteRingBuffer::Clear() {
  m_iReadIndex = 0;
  m_iWriteIndex = 0;
  m_iDataSize = 0;
}

bool ByteRingBuffer::Write(const uint8_t* pData, int32_t iDataSize) {
  if (iDataSize < 0 || FreeSize() < iDataSize) return false;
  // Returns early because a full queue has equal indices and would otherwise reach the copy code
  // with nothing to copy.
  if (iDataSize == 0) return true;
  uint8_t* storage = m_RingBuffers.data();
  // With the write index behind the read index the free space is one block; otherwise it is the
  // tail of the array and then its front. Example: capacity 8, read 3, write 6, 4 new bytes: 2 go
  // to slots 6 and 7, 2 to slots 0 and 1, and the write index becomes 2.
  if (m_iWriteIndex < m_iReadIndex) {
    std::memcpy(storage + m_iWriteIndex, pData, static_cast<size_t>(iDataSize));
    m_iWriteIndex += iDataSize;
    NetGlobal::AssertLog(m_iWriteIndex <= m_iBufferSize, "Write");
  } else {
    int32_t first = std::min(m_iBufferSize - m_iWriteIndex, iDataSize);
    NetGlobal::AssertLog(first > 0, "Write");
    std::memcpy(storage + m_iWriteIndex, pData, static_cast<size_t>(first));
    m_iWriteIndex += first;
    if (iDataSize - first >= 1) {
      std::memcpy(storage, pData + first, static_cast<size_t>(iDataSize - first));
      m_iWriteIndex = iDataSize - first;
      NetGlobal::AssertLog(m_iWriteIndex <= m_iReadIndex, "Wirte");
    }
  }
  m_iDataSize += iDataSize;
  // An index left at the capacity would give the next Write a tail of 0 bytes.
  if (m_iWriteIndex == m_iBufferSize) m_iWriteIndex = 0;
  return true;
}

void ByteRingBuffer::WriteShort(uint16_t s) {
  if (m_iBufferSize == 0) return;
  // Stored byte by byte because the pair may straddle the end: with capacity 8 and write index 7,
  // the low byte goes to slot 7 and the high byte to slot 0.
  m_RingBuffers[static_cast<size_t>(m_iWriteIndex)] = static_cast<uint8_t>(s & 0xFF);
  Advance(m_iWriteIndex);
  m_RingBuffers[static_cast<size_t>(m_iWriteIndex)] = static_cast<uint8_t>(s >> 8);
  Advance(m_iWriteIndex);
  m_iDataSize += 2;
}

bool ByteRingBuffer::WritePack(const uint8_t* pData, int32_t iDataSize) {
  // Space for length and payload is checked together, so a length never goes in without its
  // payload. The 0xFFFF limit is what 16 bits can hold.
  if (iDataSize < 0 || iDataSize > 0xFFFF || FreeSize() < iDataSize + 2) return false;
  WriteShort(static_cast<uint16_t>(iDataSize));
  Write(pData, iDataSize);
  return true;
}

int32_t ByteRingBuffer::ReadData(std::span<uint8_t> destination) {
  if (m_iDataSize == 0 || destination.empty()) return 0;
  const int32_t wanted = static_cast<int32_t>(std::min<size_t>(destination.size(), 0x7FFFFFFF));
  const uint8_t* storage = m_RingBuffers.data();
  int32_t k = 0;
  // Empty was ruled out above, so equal indices mean a full queue here and belong to the else
  // branch.
  if (m_iReadIndex < m_iWriteIndex) {
    k = std::min(wanted, m_iWriteIndex - m_iReadIndex);
    std::memcpy(destination.data(), storage + m_iReadIndex, static_cast<size_t>(k));
    m_iReadIndex += k;
  } else {
    k = std::min({wanted, m_iDataSize, m_iBufferSize - m_iReadIndex});
    std::memcpy(destination.data(), storage + m_iReadIndex, static_cast<size_t>(k));
    m_iReadIndex += k;
    // The tail was not enough and more is stored at the front. Example: capacity 8, read 6, write
    // 2, 3 bytes wanted: 2 come from the tail, 1 from slot 0, and the read index becomes 1.
    if (k < wanted && k < m_iDataSize) {
      NetGlobal::AssertLog(m_iReadIndex == m_iBufferSize, "ReadData");
      int32_t m = std::min(wanted - k, m_iWriteIndex);
      std::memcpy(destination.data() + k, storage, static_cast<size_t>(m));
      m_iReadIndex = m;
      NetGlobal::AssertLog(m <= m_iWriteIndex, "ReadData");
      k += m;
    }
  }
  m_iDataSize -= k;
  if (m_iReadIndex == m_iBufferSize) m_iReadIndex = 0;
  NetGlobal::AssertLog(m_iReadIndex < m_iBufferSize, "ReadData");
  return k;
}

uint16_t ByteRingBuffer::ReadShort() {
  NetGlobal::AssertLog(m_iDataSize >= 2, "ReadShort");
  if (m_iDataSize < 2) return 0;
  uint16_t low = m_RingBuffers[static_cast<size_t>(m_iReadIndex)];
  Advance(m_iReadIndex);
  uint16_t high = m_RingBuffers[static_cast<size_t>(m_iReadIndex)];
  Advance(m_iReadIndex);
  m_iDataSize -= 2;
  return static_cast<uint16_t>(low + 256 * high);
}

int32_t ByteRingBuffer::Read(MemoryStream& stream) {
  if (m_iDataSize < 4) return -1;
  // ReadShort consumes the length, so the state is saved to undo that when the payload is
  // incomplete. With length 5 and only 3 payload bytes stored, the count returns from 3 to 5 and a
  // later call retries the same frame.
  const int32_t savedRead = m_iReadIndex;
  const int32_t savedSize = m_iDataSize;
  const int32_t length = ReadShort();
  if (m_iDataSize < length) {
    m_iReadIndex = savedRead;
    m_iDataSize = savedSize;
    return -1;
  }
  const uint8_t* storage = m_RingBuffers.data();
  int32_t a = std::min(m_iBufferSize - m_iReadIndex, length);
  stream.Write(storage + m_iReadIndex, a);
  m_iReadIndex += a;
  if (length - a >= 1) {
    stream.Write(storage, length - a);
    m_iReadIndex = length - a;
  }
  m_iDataSize -= length;
  if (m_iReadIndex == m_iBufferSize) m_iReadIndex = 0;
  NetGlobal::AssertLog(m_iReadIndex < m_iBufferSize, "Read");
  return length;
}

// Leaves a queue of capacity 0, which refuses any non-empty Write and reads as empty until Alloc
// is called again.
void ByteRingBuffer::Dispose() {
  m_RingBuffers.clear();
  m_RingBuffers.shrink_to_fit();
  m_iBufferSize = 0;
  Clear();
}

}  // namespace NetFrameWork
