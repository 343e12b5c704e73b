#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "net/ByteRingBuffer.h"
#include "net/ICryptDecoder.h"
#include "net/ICryptEncoder.h"
#include "net/ISerializer.h"
#include "net/MemoryStream.h"
#include "net/NetSettings.h"
#include "net/PacketBase.h"

namespace NetFrameWork {

// One direction of the framed stream. Send: a payload is built in the packet buffer through
// the writer, enciphered in place, framed (16-bit length) and queued in the ring buffer for the
// socket. Receive: raw socket bytes are queued, whole frames are cut, deciphered in place and
// read through the reader. The ring buffer, the wait list and the cipher call are guarded by
// the instance's lock; the packet buffer belongs to the main thread.
//
// Bytes that do not fit the ring buffer wait in a list bounded by bytes. While anything waits,
// new bytes queue behind it, so both ends see payloads in the order they were queued and the
// ciphers stay in step. Send: a payload that would take the waiting bytes past the bound is
// refused with an error before it is enciphered, so nothing of it is queued and the stream
// stays whole. Receive: small reads join the last waiting entry; the socket side stops
// reading while WantsMoreData() is false, which keeps the waiting bytes near
// c_ReceiveWaitBytes. Only an owner that ignores that reaches the hard limit: the instance
// then refuses everything further until it is cleared, and reports the overflow so the
// connection can be dropped instead of carrying on with a broken stream.
class NetPacketMessage {
 public:
  static constexpr int32_t c_iPackHeaderSize = 4;
  static constexpr int32_t c_MaxPayloadSize = 0xFFFF;
  static constexpr int64_t c_ReceiveWaitBytes = int64_t{1} << 20;
  static constexpr int64_t c_MaxReceiveWaitBytes = 2 * c_ReceiveWaitBytes;

  struct stWaitData {
    uint16_t wPacketSize = 0;
    std::vector<uint8_t> PackDatas;
  };

  NetPacketMessage(int32_t iBufferSize, int32_t iMaxPacketSize, bool bSend);
  ~NetPacketMessage();
  NetPacketMessage(const NetPacketMessage&) = delete;
  NetPacketMessage& operator=(const NetPacketMessage&) = delete;

  // The most recently constructed instance of each direction (none once it is gone).
  static NetPacketMessage* Send() { return s_SendInstance.load(std::memory_order_acquire); }
  static NetPacketMessage* Receive() { return s_ReceiveInstance.load(std::memory_order_acquire); }

  void SetEncoder(std::shared_ptr<ICryptEncoder> coder);
  void SetDecoder(std::shared_ptr<ICryptDecoder> coder);
  // Empties the ring buffer and, so that nothing of an earlier connection reaches the next
  // one, the wait list; clears a reported overflow.
  void ClearBuffer();
  ISerializer& Serializer() { return *m_Serializer; }
  // Send side: the most bytes (frames, length fields included) that may wait behind a full
  // ring buffer.
  void SetMaxWaitBytes(int64_t bytes);
  // Send side: called, without the lock, after a payload found the ring buffer full, so the
  // socket can start taking bytes before the frame's own send.
  void SetOnRingFull(std::function<void()> onRingFull) { m_OnRingFull = std::move(onRingFull); }

  // --- send side (main thread) ---
  void BeginSend();
  // Queues what was written since BeginSend as one payload.
  void EndSend();
  // Queues the first packSize bytes of the packet buffer as one payload. A payload over 65535
  // bytes cannot be framed, and one that would take the waiting bytes past their bound cannot
  // wait: either is refused with an error and nothing of it is queued.
  void SendPacket(int32_t packSize);
  void SendPacket(uint8_t bPacketGroup, uint8_t bPacketType, PacketBase& packet);
  void SendPacket(uint8_t bPacketGroup, PacketBase& packet);
  // The record's fields only, into bDatas: not framed, not enciphered, not queued.
  int32_t PackToByteDatas(PacketBase& packet, std::span<uint8_t> bDatas);
  // For the socket: up to the buffer's length of queued bytes (frames may be cut anywhere).
  int32_t ReadSendData(std::span<uint8_t> buffer);
  // As ReadSendData, taking nothing unless accept() holds, asked under the lock.
  template <class Accept>
  int32_t ReadSendData(std::span<uint8_t> buffer, Accept&& accept) {
    std::lock_guard lock(m_RingBufferlocker);
    return accept() ? ReadSendDataLocked(buffer) : 0;
  }
  bool HasSendData() const { return m_iPublishedRing.load(std::memory_order_acquire) > 0; }

  // --- receive side ---
  // Socket side: queues a raw chunk. False when the wait list overflowed and bytes were lost
  // (the stream is then broken), true otherwise.
  bool ReceiveData(const uint8_t* pData, int32_t iDataSize);
  // As ReceiveData, queueing nothing unless accept() holds, asked under the lock (so a clearing
  // of the buffer is either before or after it, whole).
  template <class Accept>
  bool ReceiveData(const uint8_t* pData, int32_t iDataSize, Accept&& accept) {
    std::lock_guard lock(m_RingBufferlocker);
    return !accept() || ReceiveDataLocked(pData, iDataSize);
  }
  // Socket side: whether to start another receive; false while c_ReceiveWaitBytes or more
  // wait behind the ring buffer. The frames' cuts drain them.
  bool WantsMoreData() const { return PendingBytes() < m_RingBuffer.BufferSize() + c_ReceiveWaitBytes; }
  // Main thread: cuts one frame; the reader over its deciphered payload, or none when no
  // whole frame is stored or the frame is empty. The payload must be read before the next cut.
  ISerializer* ReadPacket();
  // As ReadPacket, telling the cases apart: the payload length (0 for an empty frame, whose
  // bytes are consumed) or -1 when no whole frame is stored.
  int32_t CutPacket();
  // A reader at position 0 over a copy of the bytes; no cipher, no lock (handshake reply).
  ISerializer& BuildSerializer(const uint8_t* bDatas, int32_t iDataLen);

  // WaitOverflowed, PendingBytes and HasSendData read what the last locked change published,
  // without taking the lock: the main thread asks them every frame, and should not wait for
  // (or wake) the socket thread only to learn that nothing changed.
  bool WaitOverflowed() const { return m_bWaitOverflow.load(std::memory_order_acquire); }
  // Bytes queued in the ring buffer and the wait list.
  int64_t PendingBytes() const { return m_iPublishedBytes.load(std::memory_order_acquire); }
  size_t WaitCount();
  int32_t RingDataSize();
  int64_t PacketBufferSize() const { return static_cast<int64_t>(m_StreamBuffers.size()); }
  const uint8_t* PacketBuffer() const { return m_StreamBuffers.data(); }

 private:
  int32_t ReadSendDataLocked(std::span<uint8_t> buffer);
  bool ReceiveDataLocked(const uint8_t* pData, int32_t iDataSize);
  void FlushSendWait();
  void FlushReceiveWait();
  void AddWaitPacket(const uint8_t* pPacket, int32_t iPacketSize);
  void AddReceiveWait(const uint8_t* pData, int32_t iDataSize);
  void Publish();  // with the lock held, after every change of the queued bytes

  static std::atomic<NetPacketMessage*> s_SendInstance;
  static std::atomic<NetPacketMessage*> s_ReceiveInstance;

  ByteRingBuffer m_RingBuffer;
  std::vector<uint8_t> m_StreamBuffers;
  MemoryStream m_Stream;
  std::unique_ptr<ISerializer> m_Serializer;
  std::shared_ptr<ICryptDecoder> m_Decoder;
  std::shared_ptr<ICryptEncoder> m_Encoder;
  std::deque<stWaitData> m_Waits;
  size_t m_iFrontTaken = 0;  // receive side: bytes of the first entry already in the ring buffer
  int64_t m_iWaitBytes = 0;  // send side: frames with their length fields; receive side: raw bytes
  int64_t m_iMaxWaitBytes = NetSettings::kDefaultMaxSendWaitBytes;
  std::function<void()> m_OnRingFull;
  std::atomic<bool> m_bWaitOverflow = false;  // written with the lock held
  std::atomic<int64_t> m_iPublishedBytes = 0;
  std::atomic<int32_t> m_iPublishedRing = 0;
  bool m_bSend;
  std::mutex m_RingBufferlocker;
};

}  // namespace NetFrameWork
