#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace NetFrameWork {

class MemoryStream;

// A fixed-capacity circular byte queue. On the send side it holds length-prefixed frames
// waiting for the socket; on the receive side the raw bytes off the socket, from which whole
// frames are cut. Every slot is usable: equal indices mean empty when DataSize is 0 and full
// when it equals BufferSize. No locking of its own: the owner holds a lock around each call.
class ByteRingBuffer {
 public:
  explicit ByteRingBuffer(int32_t InBufferSize);

  int32_t DataSize() const { return m_iDataSize; }
  int32_t FreeSize() const { return m_iBufferSize - m_iDataSize; }
  int32_t BufferSize() const { return m_iBufferSize; }

  void Alloc(int32_t iBufferSize);
  void Clear();
  // All or nothing: false, and nothing written, when fewer than iDataSize bytes are free.
  bool Write(const uint8_t* pData, int32_t iDataSize);
  // Two bytes, low byte first; the caller has checked the free space.
  void WriteShort(uint16_t s);
  // One frame: the 16-bit length, then the payload; needs iDataSize + 2 free bytes.
  bool WritePack(const uint8_t* pData, int32_t iDataSize);
  // Up to the destination's length of the oldest bytes; returns how many were moved.
  int32_t ReadData(std::span<uint8_t> destination);
  // Two stored bytes, low byte first; the caller has checked that they are there.
  uint16_t ReadShort();
  // Cuts one whole frame and writes its payload to the stream at its position; returns the
  // payload length, or -1 (buffer untouched) when no whole frame is stored. A frame is only
  // looked for when at least 4 bytes are stored.
  int32_t Read(MemoryStream& stream);
  void Dispose();

 private:
  void Advance(int32_t& index) const { index = index + 1 == m_iBufferSize ? 0 : index + 1; }

  std::vector<uint8_t> m_RingBuffers;
  int32_t m_iBufferSize = 0;
  int32_t m_iReadIndex = 0;
  int32_t m_iWriteIndex = 0;
  int32_t m_iDataSize = 0;
};

}  // namespace NetFrameWork
