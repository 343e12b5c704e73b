#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "net/ENetConnectState.h"
#include "net/ICryptDecoder.h"
#include "net/ICryptEncoder.h"
#include "net/ISerializer.h"
#include "net/PacketBase.h"

namespace NetFrameWork {

class NetPacketMessage;
class STPkgSysInfo;

// The TCP connection to the game server. One socket thread (an Asio io_context owned by this
// object) runs every socket operation but the main thread's own writes; its completions only
// queue received bytes into the receive packet layer and state events into the event queue,
// under their locks. The main thread picks up one state event per frame, then cuts and hands
// over the received payloads, then starts one send (Update) by writing to the socket itself;
// the socket thread sends on whatever the socket did not take at once.
//
// Each connection attempt is a session of its own; once a new attempt or a close has begun,
// completions of the earlier session are ignored, so nothing of an old socket reaches the
// queues of a new one. Never more than one socket send is in flight.
class NetConnect {
 public:
  using ReceiveDataEvent = std::function<void(ISerializer& sr)>;
  using NetStateEvent = std::function<void(ENetConnectState state)>;
  using OnReceiveDatas = std::function<int32_t(const uint8_t* bData, int32_t iDataLength)>;
  using Reachability = std::function<NetworkReachability()>;
  static constexpr int32_t c_SocketBufferSize = 65535;

  NetConnect();
  ~NetConnect();
  NetConnect(const NetConnect&) = delete;
  NetConnect& operator=(const NetConnect&) = delete;

  // The packet layers this connection feeds and drains.
  void SetPacketMessages(std::shared_ptr<NetPacketMessage> send, std::shared_ptr<NetPacketMessage> receive);
  void SetOnReceiveDataCallback(OnReceiveDatas o);
  void SetReceiveData(ReceiveDataEvent func) { m_ReceiveData = std::move(func); }
  void SetNetStateEvent(NetStateEvent func) { m_NetStateEvent = std::move(func); }
  // Where the device's network state comes from; reachable over a local network by default.
  void SetReachability(Reachability reachability) { m_Reachability = std::move(reachability); }

  // A numeric address (IPv4 or IPv6) takes effect at once and picks the ciphers: null ones for
  // a private address or when no cipher is forced, default ones otherwise. A host name is
  // resolved on the socket thread by the next StartConnect, and always gets default ciphers.
  void SetAddress(const std::string& ipAddress, int32_t iPort, bool bForceNoCrypt);
  bool IsInnerIP() const;
  void StartConnect();
  // Any thread. Closes and forgets the socket and stores None; queues no event.
  void CloseConnect();
  void CheckNetState();
  bool IsConnected() const { return m_bConnected.load(); }
  ENetConnectState NetState() const { return static_cast<ENetConnectState>(m_NetState.load()); }
  void SetNetState(ENetConnectState state);
  void AddNetEvent(int32_t iEvent);
  void ClearNetEvent();
  size_t PendingEvents() const;
  void OnEvent(ENetConnectState state);
  void Update();
  bool UpdateReceive();
  bool UpdateSend();
  // The handshake record, raw (no length, no cipher), ahead of every queued payload.
  void SendPacket(PacketBase& packet);
  bool IsSendFirstPacket() const { return m_IsSendFirstPacket.load(); }
  void MarkFirstPacketSent() { m_IsSendFirstPacket = true; }
  // Socket thread, from the chunk handler: installs the keys of the server's reply.
  bool ReceivePacketSysInfo(STPkgSysInfo& sysInfo);
  uint8_t GetPublicKey(uint8_t* bBuffer);
  int32_t Port() const { return m_IPPort; }
  std::string AddressText() const;

 private:
  struct Session;
  struct Io;

  bool IsCurrent(const Session& s) const;  // with the event lock held
  void StoreAddress(std::vector<uint8_t> bytes, std::string text);
  void QueueState(Session* s, ENetConnectState state);
  void CloseSession(Session& s);
  void BeginConnect(std::shared_ptr<Session> s);
  void BeginReceive(std::shared_ptr<Session> s);
  void StartSend();
  void ContinueSend(uint64_t serial, int32_t from, int32_t n);
  void PumpSend();
  void WriteSendBuffer(const std::shared_ptr<Session>& s, int32_t from, int32_t n);
  int32_t FillSendBuffer();
  void OnReceived(const std::shared_ptr<Session>& s, const std::error_code& ec, size_t n);
  Session* CallingSession() const;

  std::unique_ptr<Io> m_Io;
  int32_t m_IPPort = 0;
  mutable std::mutex m_AddressLock;  // the address is set on either thread for host names
  std::vector<uint8_t> m_ipAddress;   // the address's bytes (4 or 16), empty when none
  std::string m_ipAddressText;
  std::string m_HostName;             // a name waiting to be resolved
  std::atomic<int32_t> m_NetState = 0;
  std::vector<uint8_t> m_ReceiveBuffer;
  std::vector<uint8_t> m_SendBuffer;
  std::shared_ptr<ICryptDecoder> m_Decoder;
  std::shared_ptr<ICryptEncoder> m_Encoder;
  std::atomic<bool> m_IsSendFirstPacket = false;
  std::atomic<bool> m_bConnected = false;
  // The send side's owner: set while the main thread writes to the socket, and from then on
  // while the socket thread has a send in flight or on its way. Only the owner fills the send
  // buffer and writes to the socket.
  std::atomic<bool> m_bSendInFlight = false;
  // The connected socket the main thread may write to, for as long as it is published here:
  // closing it waits for a write in progress. Taken after the event lock, never before it.
  std::mutex m_SendLock;
  bool m_bSocketPublished = false;
  int m_SendSocket = -1;
  uint64_t m_SendSerial = 0;
  std::vector<uint8_t> m_FirstPacket;  // the handshake record until it goes out, before any payload
  mutable std::recursive_mutex m_NetEventslocker;
  std::deque<int32_t> m_NetEvents;
  // The queue's length as of its last change under the lock: a frame with no event to deliver
  // learns so without taking the lock the socket thread needs for every chunk.
  std::atomic<size_t> m_iQueuedEvents = 0;
  uint64_t m_iSerial = 0;  // the current attempt; guarded by the event lock
  ReceiveDataEvent m_ReceiveData;
  NetStateEvent m_NetStateEvent;
  std::mutex m_HandlerLock;
  OnReceiveDatas m_ReceiveFirstPacket;
  Reachability m_Reachability;
  std::shared_ptr<NetPacketMessage> m_Send;
  std::shared_ptr<NetPacketMessage> m_Receive;
};

}  // namespace NetFrameWork
