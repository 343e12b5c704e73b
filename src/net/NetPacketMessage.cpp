/*
 * Frames payloads for one direction, buffering them between the code that handles messages and the
 * code that moves raw bytes. Sending builds a payload in the stream buffer, enciphers it and puts
 * it in the ring buffer, or in a waiting list when there is no room; ReadSendData drains the ring
 * and refills it from that list. Receiving runs the other way: bytes enter the ring or the list,
 * and CutPacket takes out one payload, deciphers it and leaves it ready to read. One lock guards
 * ring, list and ciphers, but not the building of a message.
 */
#include "net/NetPacketMessage.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "net/BinarySerializerReader.h"
#include "net/BinarySerializerWriter.h"
#include "net/NetGlobal.h"

namespace NetFrameWork {

// Each direction has one current instance: the one constructed last.
std::atomic<NetPacketMessage*> NetPacketMessage::s_SendInstance = nullptr;
std::atomic<NetPacketMessage*> NetPacketMessage::s_ReceiveInstance = nullptr;

NetPacketMessage::NetPacketMessage(int32_t iBufferSize, int32_t iMaxPacketSize, bool bSend)
    : m_RingBuffer(iBufferSize + c_iPackHeaderSize),
      m_StreamBuffers(static_cast<size_t>(std::max(iMaxPacketSize, 0)) + c_iPackHeaderSize),
      m_Stream(std::span<uint8_t>(m_StreamBuffers)),
      m_bSend(bSend) {
  if (bSend) {
    m_Serializer = std::make_unique<BinarySerializerWriter>(m_Stream);
    s_SendInstance.store(this, std::memory_order_release);
  } else {
    m_Serializer = std::make_unique<BinarySerializerReader>(m_Stream);
    s_ReceiveInstance.store(this, std::memory_order_release);
  }
}

NetPacketMessage::~NetPacketMessage() {
  // The pointer is cleared only if it still names this object, so destroying an old instance does
  // not unregister a newer one.
  NetPacketMessage* self = this;
  (m_bSend ? s_SendInstance : s_ReceiveInstance).compare_exchange_strong(self, nullptr);
}

void NetPacketMessage::SetEncoder(std::shared_ptr<ICryptEncoder> coder) {
  // Ciphers run under this same lock, so a swap falls between two payloads and not inside one.
  std::lock_guard lock(m_RingBufferlocker);
  m_Encoder = std::move(coder);
}

void NetPacketMessage::SetDecoder(std::shared_ptr<ICryptDecoder> coder) {
  std::lock_guard lock(m_RingBufferlocker);
  m_Decoder = std::move(coder);
}

void NetPacketMessage::ClearBuffer() {
  std::lock_guard lock(m_RingBufferlocker);
  m_RingBuffer.Clear();
  m_Waits.clear();
  // This is an offset into the front waiting entry, so it has to be reset together with the list.
  // Clearing the overflow flag lets receiving resume; the ciphers are left in place.
  m_iFrontTaken = 0;
  m_iWaitBytes = 0;
  m_bWaitOverflow = false;
  Publish();
}

void NetPacketMessage::SetMaxWaitBytes(int64_t bytes) {
  std::lock_guard lock(m_RingBufferlocker);
  m_iMaxWaitBytes = bytes;
}

// Call with the lock held after changing the ring or the list. The counts are copied to atomics so
// that they can be read without the lock.
void NetPacketMessage::Publish() {
  m_iPublishedRing.store(m_RingBuffer.DataSize(), std::memory_order_release);
  m_iPublishedBytes.store(m_RingBuffer.DataSize() + m_iWaitBytes, std::memory_order_release);
}

void NetPacketMessage::BeginSend() {
  if (!m_bSend) throw std::logic_error("messages are built on the send instance only");
  // Rewinding is enough to start over, because EndSend takes the stream position as the payload
  // length.
  m_Stream.Seek(0);
}

void NetPacketMessage::EndSend() { SendPacket(static_cast<int32_t>(m_Stream.Position())); }

void NetPacketMessage::SendPacket(int32_t packSize) {
  if (!m_bSend) throw std::logic_error("messages are sent from the send instance only");
  if (packSize < 0 || packSize > c_MaxPayloadSize) {
    throw std::length_error("a payload of " + std::to_string(packSize) + " bytes is over the frame limit of 65535 bytes");
  }
  // The 2 is the length field that goes in front of the payload.
  const int64_t frame = packSize + 2;
  bool waits = false, queued = false;
  int64_t waiting = 0, limit = 0;
  {
    std::lock_guard lock(m_RingBufferlocker);
    // Once something waits, later payloads wait too, even if they would fit in the ring; otherwise
    // they would overtake it.
    waits = !m_Waits.empty() || m_RingBuffer.FreeSize() < frame;
    waiting = m_iWaitBytes;
    limit = m_iMaxWaitBytes;
    // The limit applies only to waiting data and includes the length fields. With a limit of 1000
    // and 900 waiting, a payload of 100 makes 1002 and is refused.
    if (!waits || waiting + frame <= limit) {
      // Enciphered only once it is sure to be queued: the key steps once per payload sent.
      uint8_t* payload = m_StreamBuffers.data();
      if (m_Encoder) m_Encoder->Encode(payload, packSize);
      if (waits) {
        AddWaitPacket(payload, packSize);
      } else {
        m_RingBuffer.WritePack(payload, packSize);
      }
      Publish();
      queued = true;
    }
  }
  if (!queued) {
    NetGlobal::LogError("AddWaitPacket error!");
    throw std::length_error(fmt::format("a payload of {} bytes is not queued: {} bytes already wait to be sent, and at most {} may "
                                        "(\"net\".\"max_send_wait_bytes\" of settings.json)",
                                        packSize, waiting, limit));
  }
  // Called after the lock is released, so the handler can call methods that take it, such as
  // ReadSendData. It runs for each payload that had to wait, not just the first.
  if (waits && m_OnRingFull) m_OnRingFull();
}

void NetPacketMessage::SendPacket(uint8_t bPacketGroup, uint8_t bPacketType, PacketBase& packet) {
  BeginSend();
  m_Serializer->Serialize(bPacketGroup);
  m_Serializer->Serialize(bPacketType);
  packet.Serializer(*m_Serializer);
  EndSend();
}

void NetPacketMessage::SendPacket(uint8_t bPacketGroup, PacketBase& packet) {
  BeginSend();
  m_Serializer->Serialize(bPacketGroup);
  packet.Serializer(*m_Serializer);
  EndSend();
}

int32_t NetPacketMessage::PackToByteDatas(PacketBase& packet, std::span<uint8_t> bDatas) {
  // This borrows the send stream, so it overwrites a message still being built. The bytes are
  // neither enciphered nor queued, and are cut to the size of the target.
  BeginSend();
  packet.Serializer(*m_Serializer);
  auto n = static_cast<int32_t>(std::min<int64_t>(m_Stream.Position(), static_cast<int64_t>(bDatas.size())));
  std::copy_n(m_StreamBuffers.data(), n, bDatas.data());
  return n;
}

int32_t NetPacketMessage::ReadSendData(std::span<uint8_t> buffer) {
  std::lock_guard lock(m_RingBufferlocker);
  return ReadSendDataLocked(buffer);
}

int32_t NetPacketMessage::ReadSendDataLocked(std::span<uint8_t> buffer) {
  int32_t n = m_RingBuffer.ReadData(buffer);
  // Room appears only when bytes have left the ring, so there is nothing to move otherwise.
  if (n > 0) FlushSendWait();
  Publish();
  return n;
}

void NetPacketMessage::FlushSendWait() {
  while (!m_Waits.empty()) {
    const stWaitData& first = m_Waits.front();
    // A payload moves whole or stays at the front. It was enciphered when queued and must not be
    // enciphered again.
    if (!m_RingBuffer.WritePack(first.PackDatas.data(), first.wPacketSize)) break;
    m_iWaitBytes -= first.wPacketSize + 2;
    m_Waits.pop_front();
  }
}

// Send side: one entry per payload, counted with its length field.
void NetPacketMessage::AddWaitPacket(const uint8_t* pPacket, int32_t iPacketSize) {
  stWaitData entry;
  entry.wPacketSize = static_cast<uint16_t>(iPacketSize);
  entry.PackDatas.assign(pPacket, pPacket + iPacketSize);
  m_Waits.push_back(std::move(entry));
  m_iWaitBytes += iPacketSize + 2;
}

// Receive side: the bytes are one stream, so they fill up the last entry before a new one
// starts; a burst of small reads costs a few entries of up to 65535 bytes, not one each.
void NetPacketMessage::AddReceiveWait(const uint8_t* pData, int32_t iDataSize) {
  // With an empty list, 70000 bytes become one entry of 65535 and one of 4465.
  while (iDataSize > 0) {
    if (m_Waits.empty() || m_Waits.back().wPacketSize == c_MaxPayloadSize) {
      m_Waits.emplace_back();
      m_Waits.back().PackDatas.reserve(c_MaxPayloadSize);
    }
    stWaitData& last = m_Waits.back();
    int32_t n = std::min(iDataSize, c_MaxPayloadSize - last.wPacketSize);
    last.PackDatas.insert(last.PackDatas.end(), pData, pData + n);
    last.wPacketSize = static_cast<uint16_t>(last.wPacketSize + n);
    m_iWaitBytes += n;
    pData += n;
    iDataSize -= n;
  }
}

bool NetPacketMessage::ReceiveData(const uint8_t* pData, int32_t iDataSize) {
  std::lock_guard lock(m_RingBufferlocker);
  return ReceiveDataLocked(pData, iDataSize);
}

bool NetPacketMessage::ReceiveDataLocked(const uint8_t* pData, int32_t iDataSize) {
  if (iDataSize <= 0) return true;
  if (m_bWaitOverflow) return false;
  // Received bytes are one stream, so they may enter the ring buffer in pieces: what fits now,
  // and the rest behind anything already waiting.
  int32_t now = m_Waits.empty() ? std::min(m_RingBuffer.FreeSize(), iDataSize) : 0;
  // Tested before any byte is stored, so a refused block is not left half in the ring.
  if (iDataSize - now > 0 && m_iWaitBytes + (iDataSize - now) > c_MaxReceiveWaitBytes) {
    NetGlobal::LogError("AddWaitPacket error!");
    // A lost block leaves a gap, after which length fields could no longer be found. Further data
    // is therefore refused until ClearBuffer.
    m_bWaitOverflow = true;
    Publish();
    return false;
  }
  if (now > 0) m_RingBuffer.Write(pData, now);
  AddReceiveWait(pData + now, iDataSize - now);
  Publish();
  return true;
}

int32_t NetPacketMessage::CutPacket() {
  std::lock_guard lock(m_RingBufferlocker);
  // The rest of a frame may still be waiting, so it is moved into the ring before the cut.
  FlushReceiveWait();
  int32_t n = -1;
  if (m_RingBuffer.DataSize() > c_iPackHeaderSize) {
    m_Stream.Seek(0);
    n = m_RingBuffer.Read(m_Stream);
  }
  // A result of -1 means no payload was taken, while 0 is a payload without content.
  if (n >= 0) {
    m_Stream.SetLength(n);
    // Deciphering is done in place, once per non-empty payload and in order of arrival, mirroring
    // the encoder.
    if (n > 0 && m_Decoder) m_Decoder->Decode(m_StreamBuffers.data(), n);
    // The cut has freed room in the ring, which waiting bytes can fill at once.
    FlushReceiveWait();
    m_Stream.Seek(0);
  }
  Publish();
  return n;
}

// An empty payload is consumed but gives null, just as when no packet is ready; CutPacket tells
// the two apart.
ISerializer* NetPacketMessage::ReadPacket() { return CutPacket() > 0 ? m_Serializer.get() : nullptr; }

void NetPacketMessage::FlushReceiveWait() {
  while (!m_Waits.empty() && m_RingBuffer.FreeSize() > 0) {
    stWaitData& first = m_Waits.front();
    // Entries may move in pieces here, as they hold stream bytes and not whole frames. For an
    // entry of 500 with 120 taken and 200 free, 200 move and the offset becomes 320.
    int32_t left = first.wPacketSize - static_cast<int32_t>(m_iFrontTaken);
    int32_t n = std::min(left, m_RingBuffer.FreeSize());
    m_RingBuffer.Write(first.PackDatas.data() + m_iFrontTaken, n);
    m_iWaitBytes -= n;
    m_iFrontTaken += static_cast<size_t>(n);
    if (n == left) {
      m_Waits.pop_front();
      m_iFrontTaken = 0;
    }
  }
}

ISerializer& NetPacketMessage::BuildSerializer(const uint8_t* bDatas, int32_t iDataLen) {
  // Data beyond the stream buffer is cut off silently. The ring is not involved, but the packet
  // last cut is overwritten, since both use the same stream.
  iDataLen = std::clamp<int32_t>(iDataLen, 0, static_cast<int32_t>(m_StreamBuffers.size()));
  m_Stream.Seek(0);
  m_Stream.SetLength(iDataLen);
  if (iDataLen > 0) std::copy_n(bDatas, iDataLen, m_StreamBuffers.data());
  m_Stream.Seek(0);
  return *m_Serializer;
}

size_t NetPacketMessage::WaitCount() {
  std::lock_guard lock(m_RingBufferlocker);
  // On the send side this counts payloads; on the receive side it counts blocks of up to 65535
  // bytes, which says nothing about the number of messages.
  return m_Waits.size();
}

int32_t NetPacketMessage::RingDataSize() {
  std::lock_guard lock(m_RingBufferlocker);
  return m_RingBuffer.DataSize();
}

}  // namespace NetFrameWork
