#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ENetConnectState.h"
#include "net/ICryptDecoder.h"
#include "net/ICryptEncoder.h"
#include "net/ISerializer.h"
#include "net/NetSettings.h"
#include "net/PacketBase.h"

namespace NetFrameWork {

class NetPacketMessage;
class STPkgSysInfo;

// The TCP connection to the game server. One socket thread (an Asio io_context owned by this
// object) runs every socket operation but the main thread's own writes; its completions only
// queue received bytes into the receive packet layer and state events into the event queue. Once a frame (Update) the main
// thread takes one state event off the queue and calls the state handler with no lock held,
// cuts and hands over the received payloads, and writes what is queued to the socket (the
// socket thread sends on what the socket did not take at once).
//
// Each connection attempt is a session of its own, owned by the socket thread. Once a new
// attempt or a close has begun, completions of the earlier session are ignored, so nothing of
// an old socket reaches the queues of a new one. One lock guards what both threads share: the
// event queue and the stored state's changes, the current attempt's changes, the address, the
// socket the main thread may write to. It is taken before a packet layer's lock, never after,
// and not at all by a received chunk or a send. Never more than one socket send is in flight,
// and the handshake record goes out first.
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
  // The handshake reader: on the socket thread, with the first chunk each new connection
  // receives, before any of it can reach the receive packet layer (a result of 1 passes the
  // chunk on). It is installed on every connection as the connection completes.
  void SetOnReceiveDataCallback(OnReceiveDatas o) { m_ReceiveFirstPacket = std::move(o); }
  // A connection whose handshake reader has had nothing after this many seconds is lost
  // (OffseLine); 0 or less waits for ever. Applies from the next StartConnect.
  void SetHandshakeTimeout(double seconds) { m_dHandshakeTimeout = seconds; }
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
  bool IsConnected() const;
  ENetConnectState NetState() const { return static_cast<ENetConnectState>(m_NetState.load()); }
  void SetNetState(ENetConnectState state);
  void AddNetEvent(int32_t iEvent);
  void ClearNetEvent();
  size_t PendingEvents() const;
  void OnEvent(ENetConnectState state);
  void Update();
  bool UpdateReceive();
  bool UpdateSend();
  // The handshake record, raw (no length, no cipher): the first bytes the connection of the
  // next StartConnect writes, ahead of every payload.
  void SendPacket(PacketBase& packet);
  // Socket thread, from the handshake reader: installs the keys of the server's reply.
  bool ReceivePacketSysInfo(STPkgSysInfo& sysInfo);
  uint8_t GetPublicKey(uint8_t* bBuffer);
  int32_t Port() const { return m_IPPort; }
  std::string AddressText() const;

 private:
  struct Session;
  struct Io;

  // Whether the session is the current attempt; for a decision that must hold while an event is
  // queued, ask with m_Lock held.
  bool IsCurrent(const Session& s) const;
  void StoreAddress(std::vector<uint8_t> bytes, std::string text);
  void QueueState(Session* s, ENetConnectState state);
  void FailAttempt(Session& s, ENetConnectState state);
  void PublishSendSocket(Session& s);
  void CloseSession(Session& s);
  void Drop(const std::shared_ptr<Session>& s);
  void BeginConnect(std::shared_ptr<Session> s);
  void OnConnected(const std::shared_ptr<Session>& s);
  void BeginReceive(std::shared_ptr<Session> s);
  void OnReceived(const std::shared_ptr<Session>& s, const std::error_code& ec, size_t n);
  void ResumeReceive();
  void StartSend();
  void PumpSend();
  void Write(const std::shared_ptr<Session>& s, const uint8_t* bytes, size_t n);
  Session* CallingSession() const;

  std::unique_ptr<Io> m_Io;

  // Main thread only.
  int32_t m_IPPort = 0;
  std::string m_HostName;  // a name waiting to be resolved
  std::shared_ptr<ICryptDecoder> m_Decoder;
  std::shared_ptr<ICryptEncoder> m_Encoder;
  std::vector<uint8_t> m_FirstPacket;  // the handshake record for the next attempt
  double m_dHandshakeTimeout = NetSettings::kDefaultHandshakeTimeoutSeconds;
  ReceiveDataEvent m_ReceiveData;
  NetStateEvent m_NetStateEvent;
  OnReceiveDatas m_ReceiveFirstPacket;
  Reachability m_Reachability;
  std::shared_ptr<NetPacketMessage> m_Send;
  std::shared_ptr<NetPacketMessage> m_Receive;

  // Socket thread only: the target of every receive.
  std::vector<uint8_t> m_ReceiveBuffer;
  // The staging area of every payload send; whoever owns the send side fills it.
  std::vector<uint8_t> m_SendBuffer;

  // Shared: under m_Lock.
  mutable std::mutex m_Lock;
  std::deque<int32_t> m_NetEvents;
  bool m_bConnected = false;
  std::vector<uint8_t> m_ipAddress;  // the address's bytes (4 or 16), empty when none
  std::string m_ipAddressText;
  // The connected socket the main thread may write to, -1 when none; closing unpublishes it
  // before the socket goes.
  int m_SendSocket = -1;
  // Written under m_Lock, read without it: the state by the main thread's frame, the current
  // attempt by the socket thread's completions.
  std::atomic<int32_t> m_NetState = 0;
  std::atomic<uint64_t> m_iSerial = 0;
  // True while the socket thread will look at the send queue again without being asked: a
  // send is in flight or one has been posted.
  std::atomic<bool> m_bSendInFlight = false;
  // The socket thread stopped receiving because too many received bytes wait; the frame that
  // drains them asks it to go on.
  std::atomic<bool> m_bReceivePaused = false;
};

}  // namespace NetFrameWork
