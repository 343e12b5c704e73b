#include "net/NetConnect.h"

#include <asio.hpp>
#include <fmt/format.h>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "net/CDefNetCryptDecoder.h"
#include "net/CDefNetCryptEncoder.h"
#include "net/CNullCryptDecoder.h"
#include "net/CNullCryptEncoder.h"
#include "net/NetGlobal.h"
#include "net/NetPacketMessage.h"
#include "net/STPkgSysInfo.h"

namespace NetFrameWork {

using asio::ip::tcp;

// One connection attempt: its socket, what it connects to, the ciphers chosen for it, the
// packet layers it feeds and its handshake. Touched on the socket thread only, once handed over.
struct NetConnect::Session {
  Session(asio::strand<asio::io_context::executor_type>& strand, uint64_t serialOfAttempt)
      : serial(serialOfAttempt), socket(strand), resolver(strand), handshakeTimer(strand) {}
  uint64_t serial;
  tcp::socket socket;
  tcp::resolver resolver;
  asio::steady_timer handshakeTimer;
  std::string host;  // a name to resolve first, or empty
  int32_t port = 0;
  tcp::endpoint endpoint;
  std::shared_ptr<ICryptEncoder> encoder;
  std::shared_ptr<ICryptDecoder> decoder;
  std::shared_ptr<NetPacketMessage> send;
  std::shared_ptr<NetPacketMessage> receive;
  std::vector<uint8_t> firstPacket;  // written before any payload
  OnReceiveDatas handshake;          // the reader of the first chunk, until it has had it
  double handshakeTimeout = 0;
  bool connected = false;
  bool closed = false;
  bool writing = false;
  bool recordWritten = false;  // the main thread may write to the socket once it is
  bool receivePaused = false;
};

struct NetConnect::Io {
  asio::io_context context{1};
  asio::strand<asio::io_context::executor_type> strand{context.get_executor()};
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::shared_ptr<Session> active;  // socket thread only
  Session* calling = nullptr;       // socket thread only: the session whose handshake reader runs
  std::thread thread;
};

namespace {

// The name of a socket error, as the log lines show it.
std::string ErrorName(const std::error_code& ec) {
  if (ec == asio::error::eof) return "Disconnecting";
  if (ec.category() != asio::error::get_system_category()) return ec.message();
  switch (ec.value()) {
    case 0: return "Success";
    case ECONNREFUSED: return "ConnectionRefused";
    case ECONNRESET: return "ConnectionReset";
    case ECONNABORTED: return "ConnectionAborted";
    case ETIMEDOUT: return "TimedOut";
    case ENETUNREACH: return "NetworkUnreachable";
    case EHOSTUNREACH: return "HostUnreachable";
    case EPIPE: return "Shutdown";
    case ENOTCONN: return "NotConnected";
    case EADDRNOTAVAIL: return "AddressNotAvailable";
    case ECANCELED: return "OperationAborted";
    case EMFILE: return "TooManyOpenSockets";
    default: break;
  }
  return ec.message();
}

// The address's byte form: 4 bytes for IPv4, 16 for IPv6.
std::vector<uint8_t> BytesOf(const asio::ip::address& address) {
  if (address.is_v4()) {
    auto b = address.to_v4().to_bytes();
    return {b.begin(), b.end()};
  }
  auto b = address.to_v6().to_bytes();
  return {b.begin(), b.end()};
}

}  // namespace

NetConnect::NetConnect()
    : m_Io(std::make_unique<Io>()),
      m_Reachability([] { return NetworkReachability::ReachableViaLocalAreaNetwork; }),
      m_ReceiveBuffer(c_SocketBufferSize),
      m_SendBuffer(c_SocketBufferSize) {
  Io* io = m_Io.get();
  io->thread = std::thread([io] {
    for (;;) {
      try {
        io->context.run();
        return;
      } catch (const std::exception& e) {
        NetGlobal::LogError(std::string("socket thread error: ") + e.what());
      }
    }
  });
}


NetConnect::~NetConnect() {
  {
    std::lock_guard lock(m_Lock);
    ++m_iSerial;  // everything still in flight is now stale
  }
  Io* io = m_Io.get();
  asio::post(io->strand, [this, io] {
    if (io->active) CloseSession(*io->active);
    io->active.reset();
  });
  io->work.reset();
  io->thread.join();
}

void NetConnect::SetPacketMessages(std::shared_ptr<NetPacketMessage> send, std::shared_ptr<NetPacketMessage> receive) {
  m_Send = std::move(send);
  m_Receive = std::move(receive);
  // A payload that finds the ring buffer full starts a send at once instead of waiting for the
  // frame's: a frame that queues more than the ring holds keeps the socket busy meanwhile.
  if (m_Send) {
    m_Send->SetOnRingFull([this] {
      if (NetState() == ENetConnectState::ConnectOK) StartSend();
    });
  }
}

NetConnect::Session* NetConnect::CallingSession() const {
  return std::this_thread::get_id() == m_Io->thread.get_id() ? m_Io->calling : nullptr;
}

bool NetConnect::IsCurrent(const Session& s) const { return s.serial == m_iSerial.load(); }

// ---------------------------------------------------------------- address and ciphers

void NetConnect::SetAddress(const std::string& ipAddress, int32_t iPort, bool bForceNoCrypt) {
  m_IPPort = iPort;
  std::error_code ec;
  asio::ip::address address = asio::ip::make_address(ipAddress, ec);
  if (!ec) {
    StoreAddress(BytesOf(address), address.to_string());
    m_HostName.clear();
    if (IsInnerIP() || bForceNoCrypt) {
      m_Decoder = std::make_shared<CNullCryptDecoder>();
      m_Encoder = std::make_shared<CNullCryptEncoder>();
    } else {
      m_Decoder = std::make_shared<CDefNetCryptDecoder>();
      m_Encoder = std::make_shared<CDefNetCryptEncoder>();
      NetGlobal::Log("directly ip:" + ipAddress);
    }
    return;
  }
  // A host name: resolved on the socket thread when the attempt starts, so no frame waits for
  // the resolver. Its ciphers are always the default ones.
  m_HostName = ipAddress;
  m_Decoder = std::make_shared<CDefNetCryptDecoder>();
  m_Encoder = std::make_shared<CDefNetCryptEncoder>();
}

void NetConnect::StoreAddress(std::vector<uint8_t> bytes, std::string text) {
  std::lock_guard lock(m_Lock);
  m_ipAddress = std::move(bytes);
  m_ipAddressText = std::move(text);
}

bool NetConnect::IsInnerIP() const {
  std::lock_guard lock(m_Lock);
  const std::vector<uint8_t>& b = m_ipAddress;
  auto privateV4 = [](uint8_t first, uint8_t second) {
    return first == 10 || first == 127 || (first == 172 && second >= 16 && second <= 31) || (first == 192 && second == 168);
  };
  if (b.size() == 4) return privateV4(b[0], b[1]);
  if (b.size() != 16) return false;
  bool mapped = std::all_of(b.begin(), b.begin() + 10, [](uint8_t x) { return x == 0; }) && b[10] == 0xFF && b[11] == 0xFF;
  if (mapped) return privateV4(b[12], b[13]);
  bool loopback = std::all_of(b.begin(), b.begin() + 15, [](uint8_t x) { return x == 0; }) && b[15] == 1;
  return loopback || (b[0] & 0xFE) == 0xFC || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80);
}

std::string NetConnect::AddressText() const {
  std::lock_guard lock(m_Lock);
  return m_ipAddressText;
}

uint8_t NetConnect::GetPublicKey(uint8_t* bBuffer) {
  return m_Decoder ? static_cast<uint8_t>(m_Decoder->GetPublicKey(bBuffer) & 0xFF) : 0;
}

// ---------------------------------------------------------------- states and events

void NetConnect::QueueState(Session* s, ENetConnectState state) {
  std::lock_guard lock(m_Lock);
  if (s != nullptr && !IsCurrent(*s)) return;
  auto value = static_cast<int32_t>(state);
  if (m_NetState.exchange(value) != value) m_NetEvents.push_back(value);
}

// The attempt ended before it connected: the scripts hear why, and the stored state is None.
void NetConnect::FailAttempt(Session& s, ENetConnectState state) {
  std::lock_guard lock(m_Lock);
  if (!IsCurrent(s)) return;
  auto value = static_cast<int32_t>(state);
  if (m_NetState.load() != value) m_NetEvents.push_back(value);
  m_NetState = static_cast<int32_t>(ENetConnectState::None);
}

void NetConnect::SetNetState(ENetConnectState state) { QueueState(CallingSession(), state); }

void NetConnect::AddNetEvent(int32_t iEvent) {
  Session* s = CallingSession();
  std::lock_guard lock(m_Lock);
  if (s != nullptr && !IsCurrent(*s)) return;
  m_NetEvents.push_back(iEvent);
}

void NetConnect::ClearNetEvent() {
  std::lock_guard lock(m_Lock);
  m_NetEvents.clear();
}

size_t NetConnect::PendingEvents() const {
  std::lock_guard lock(m_Lock);
  return m_NetEvents.size();
}

bool NetConnect::IsConnected() const {
  std::lock_guard lock(m_Lock);
  return m_bConnected;
}

void NetConnect::OnEvent(ENetConnectState state) {
  if (m_NetStateEvent) m_NetStateEvent(state);
}

void NetConnect::CheckNetState() {
  if (m_Reachability && m_Reachability() == NetworkReachability::NotReachable) {
    SetNetState(ENetConnectState::NotReachable);
    NetGlobal::LogError("无法连接网络,请检查是否打开网络连接");
  }
}

// ---------------------------------------------------------------- connect and close

void NetConnect::StartConnect() {
  ClearNetEvent();
  CloseConnect();
  CheckNetState();
  uint64_t serial;
  std::vector<uint8_t> address;
  {
    std::lock_guard lock(m_Lock);
    serial = m_iSerial;
    address = m_ipAddress;
  }
  auto s = std::make_shared<Session>(m_Io->strand, serial);
  s->port = m_IPPort;
  s->host = m_HostName;
  if (s->host.empty()) {
    if (address.size() == 4) {
      std::array<uint8_t, 4> b{};
      std::copy(address.begin(), address.end(), b.begin());
      s->endpoint = tcp::endpoint(asio::ip::address_v4(b), static_cast<uint16_t>(m_IPPort));
    } else if (address.size() == 16) {
      std::array<uint8_t, 16> b{};
      std::copy(address.begin(), address.end(), b.begin());
      s->endpoint = tcp::endpoint(asio::ip::address_v6(b), static_cast<uint16_t>(m_IPPort));
    } else {
      NetGlobal::LogError(fmt::format("Connect Login Server Error,Socket error code {0},Native error code {1}.",
                                      "AddressNotAvailable", EADDRNOTAVAIL));
      return;
    }
  }
  s->encoder = m_Encoder;
  s->decoder = m_Decoder;
  s->send = m_Send;
  s->receive = m_Receive;
  s->firstPacket = std::move(m_FirstPacket);
  m_FirstPacket.clear();
  s->handshake = m_ReceiveFirstPacket;
  s->handshakeTimeout = m_dHandshakeTimeout;
  asio::post(m_Io->strand, [this, s] { BeginConnect(s); });
}

void NetConnect::BeginConnect(std::shared_ptr<Session> s) {
  Io& io = *m_Io;
  if (io.active && io.active != s) CloseSession(*io.active);
  io.active = s;
  // Whatever the send side was waiting for belonged to an earlier attempt.
  m_bSendInFlight = false;
  if (!IsCurrent(*s)) return;
  auto open = [this, s] {
    std::error_code ec;
    s->socket.open(s->endpoint.protocol(), ec);
    if (ec) {
      NetGlobal::LogError(fmt::format("Connect Login Server Error,Socket error code {0},Native error code {1}.",
                                      ErrorName(ec), ec.value()));
      return;
    }
    s->socket.async_connect(s->endpoint, [this, s](const std::error_code& result) {
      if (s->closed || !IsCurrent(*s)) return;
      NetGlobal::Log("Connect Result " + (result ? result.message() : std::string("Success")));
      if (!result) {
        OnConnected(s);
        return;
      }
      NetGlobal::LogError("AsyncConnectLoginCallback error:" + result.message());
      FailAttempt(*s, ENetConnectState::ConnectError);
      NetGlobal::LogError("Connect Login Server error");
      CloseSession(*s);
      if (m_Io->active == s) m_Io->active.reset();
    });
  };
  if (s->host.empty()) {
    open();
    return;
  }
  auto started = std::chrono::steady_clock::now();
  s->resolver.async_resolve(
      s->host, std::to_string(s->port), [this, s, open, started](const std::error_code& ec, tcp::resolver::results_type results) {
        if (s->closed || !IsCurrent(*s)) return;
        if (ec || results.empty()) {
          // A failed look-up is told to the scripts and starts no attempt.
          NetGlobal::LogError("Dns.GetHostEntry(ipAddress) error:" + (ec ? ec.message() : std::string("no address")));
          FailAttempt(*s, ENetConnectState::DnsError);
          if (m_Io->active == s) m_Io->active.reset();
          return;
        }
        s->endpoint = results.begin()->endpoint();
        asio::ip::address address = s->endpoint.address();
        StoreAddress(BytesOf(address), address.to_string());
        auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count() / 100;
        NetGlobal::Log(fmt::format("host:{},ip:{},t:{}", s->host, address.to_string(), ticks));
        open();
      });
}

// The connect completed. Before anything can be received the handshake reader is in place
// and the record is on its way, so even a server that answers at once is read as a reply.
void NetConnect::OnConnected(const std::shared_ptr<Session>& s) {
  NetGlobal::Log("Connect Success...");
  std::error_code ignored;
  s->socket.set_option(tcp::no_delay(true), ignored);
  {
    std::lock_guard lock(m_Lock);
    if (!IsCurrent(*s)) return;
    m_bConnected = true;
  }
  s->connected = true;
  if (!s->firstPacket.empty()) {
    NetGlobal::Log("===================================NetConnect SendPacket size:" + std::to_string(s->firstPacket.size()));
    Write(s, s->firstPacket.data(), s->firstPacket.size());
  } else {
    PublishSendSocket(*s);
  }
  if (s->handshake && s->handshakeTimeout > 0) {
    s->handshakeTimer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s->handshakeTimeout)));
    s->handshakeTimer.async_wait([this, s](const std::error_code& ec) {
      if (ec || s->closed || !s->handshake || !IsCurrent(*s)) return;
      NetGlobal::LogError(fmt::format("Connect() : no sys info reply within {0} s", s->handshakeTimeout));
      Drop(s);
    });
  }
  QueueState(s.get(), ENetConnectState::ConnectOK);
  BeginReceive(s);
}

void NetConnect::PublishSendSocket(Session& s) {
  s.recordWritten = true;
  std::lock_guard lock(m_Lock);
  if (IsCurrent(s)) m_SendSocket = s.socket.native_handle();
}

void NetConnect::CloseSession(Session& s) {
  {
    std::lock_guard lock(m_Lock);
    if (s.socket.is_open() && m_SendSocket == s.socket.native_handle()) m_SendSocket = -1;
  }
  s.closed = true;
  s.connected = false;
  s.handshake = nullptr;
  s.handshakeTimer.cancel();
  s.resolver.cancel();
  if (!s.socket.is_open()) return;
  std::error_code ec;
  s.socket.shutdown(tcp::socket::shutdown_both, ec);
  s.socket.close(ec);
  if (ec) NetGlobal::Log("Close Socket Error:" + ErrorName(ec));
}

// The session's connection is lost: the scripts hear OffseLine, and the socket goes.
void NetConnect::Drop(const std::shared_ptr<Session>& s) {
  m_Io->calling = s.get();
  SetNetState(ENetConnectState::OffseLine);
  CloseConnect();
  m_Io->calling = nullptr;
  CloseSession(*s);
  if (m_Io->active == s) m_Io->active.reset();
}

void NetConnect::CloseConnect() {
  Session* calling = CallingSession();
  uint64_t closedBelow;
  {
    std::lock_guard lock(m_Lock);
    if (calling != nullptr && !IsCurrent(*calling)) return;
    closedBelow = ++m_iSerial;
    m_bConnected = false;
    m_SendSocket = -1;
    m_NetState = static_cast<int32_t>(ENetConnectState::None);
  }
  asio::post(m_Io->strand, [this, closedBelow] {
    Io& io = *m_Io;
    if (io.active && io.active->serial < closedBelow) {
      CloseSession(*io.active);
      io.active.reset();
    }
  });
}

// ---------------------------------------------------------------- receiving

void NetConnect::BeginReceive(std::shared_ptr<Session> s) {
  s->socket.async_read_some(asio::buffer(m_ReceiveBuffer), [this, s](const std::error_code& ec, size_t n) {
    OnReceived(s, ec, ec ? 0 : n);
  });
}

void NetConnect::OnReceived(const std::shared_ptr<Session>& s, const std::error_code& ec, size_t n) {
  if (s->closed || !IsCurrent(*s)) return;
  if (ec || n == 0) {
    const bool closedByPeer = !ec || ec == asio::error::eof;
    if (closedByPeer) NetGlobal::Log("ERROR On Receive data:0");
    NetGlobal::LogError("ReceiveDatas 网络中断:" + (closedByPeer ? std::string("the server closed the connection") : ec.message()));
    Drop(s);
    NetGlobal::Log(ErrorName(ec));
    if (ec == std::errc::connection_aborted) {
      NetGlobal::Log("Receive Data Error");
      NetGlobal::Log("ReceiveDatas");
      NetGlobal::Log(std::to_string(ec.value()));
      NetGlobal::Log("Receive Data Error End");
    }
    return;
  }
  const auto size = static_cast<int32_t>(n);
  if (s->handshake) {
    // The first chunk is the server's reply; the reader decides whether any of it is more.
    OnReceiveDatas reader = std::exchange(s->handshake, nullptr);
    s->handshakeTimer.cancel();
    m_Io->calling = s.get();
    const bool pass = reader(m_ReceiveBuffer.data(), size) == 1;
    m_Io->calling = nullptr;
    if (!pass) {
      if (!s->closed && IsCurrent(*s)) BeginReceive(s);
      return;
    }
  }
  // Judged under the packet layer's lock, so a close (which a new Connect's clearing of the
  // buffers follows) cannot slip in between: nothing of this attempt lands in the next one's.
  bool current = true, kept = true;
  if (s->receive) {
    kept = s->receive->ReceiveData(m_ReceiveBuffer.data(), size, [&] { return current = IsCurrent(*s); });
  } else {
    current = IsCurrent(*s);
  }
  if (!current || s->closed) return;
  if (!kept) {
    // Dropping bytes would corrupt every later payload: the connection is lost instead.
    NetGlobal::LogError("ReceiveDatas 网络中断:the receive wait list is full");
    Drop(s);
    return;
  }
  if (s->receive && !s->receive->WantsMoreData()) {
    // Enough waits already: the server is held back by TCP until the frames have cut it.
    s->receivePaused = true;
    m_bReceivePaused = true;
    return;
  }
  BeginReceive(s);
}

void NetConnect::ResumeReceive() {
  std::shared_ptr<Session> s = m_Io->active;
  if (!s || s->closed || !s->receivePaused) return;
  s->receivePaused = false;
  BeginReceive(s);
}

// ---------------------------------------------------------------- sending
//
// The send side has one owner at a time (m_bSendInFlight). The main thread takes it to write a
// frame's send straight to the socket: that spares the send a hand-over to the socket thread
// and the thread's wake-up, which is most of a round trip's cost on a busy device. What the
// socket does not take at once, and what is queued beyond one send buffer, the socket thread
// sends on, one write after the other, until nothing is left; the handshake record is its
// first write. The owner alone fills the send buffer and writes: never more than one send is
// in flight, and bytes leave in the order they were queued.

namespace {
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_DONTWAIT | MSG_NOSIGNAL;  // a closed peer is an error, not a signal
#else
constexpr int kSendFlags = MSG_DONTWAIT;  // Apple platforms: Asio sets SO_NOSIGPIPE on the socket
#endif
}  // namespace

void NetConnect::SendPacket(PacketBase& packet) {
  if (!m_Send) return;
  std::array<uint8_t, 256> record{};
  int32_t n = m_Send->PackToByteDatas(packet, record);
  m_FirstPacket.assign(record.begin(), record.begin() + n);
}

void NetConnect::StartSend() {
  if (m_bSendInFlight.exchange(true)) return;  // the socket thread is on it and goes on by itself
  int32_t n = 0;
  ssize_t sent = -1;
  uint64_t serial = 0;
  {
    // Under the lock the socket stays open: closing it unpublishes it first.
    std::lock_guard lock(m_Lock);
    if (m_SendSocket >= 0) {
      serial = m_iSerial;
      n = m_Send->ReadSendData(m_SendBuffer);
      if (n > 0) sent = ::send(m_SendSocket, m_SendBuffer.data(), static_cast<size_t>(n), kSendFlags);
    }
  }
  const int32_t done = sent > 0 ? static_cast<int32_t>(sent) : 0;
  if (n <= 0 || (done == n && !m_Send->HasSendData())) {
    m_bSendInFlight = false;
    return;
  }
  // The rest of a full socket, a failure (met and reported by the write that follows) or more
  // queued bytes: the socket thread takes over.
  asio::post(m_Io->strand, [this, serial, done, n] {
    std::shared_ptr<Session> s = m_Io->active;
    // Closed meanwhile: the send side stays taken until the next attempt frees it.
    if (!s || s->serial != serial || !s->connected) return;
    if (done < n) {
      Write(s, m_SendBuffer.data() + done, static_cast<size_t>(n - done));
    } else {
      PumpSend();
    }
  });
}

// By the send side's owner, on the socket thread.
void NetConnect::PumpSend() {
  for (;;) {
    std::shared_ptr<Session> s = m_Io->active;
    const bool open = s && s->connected && s->send;
    // Judged under the packet layer's lock: a closed attempt takes nothing of the next one's.
    const int32_t n = open ? s->send->ReadSendData(m_SendBuffer, [&] { return IsCurrent(*s); }) : 0;
    if (n > 0) {
      Write(s, m_SendBuffer.data(), static_cast<size_t>(n));
      return;
    }
    m_bSendInFlight = false;
    // A payload queued meanwhile may have found the flag still set and left the send to us.
    if (!open || !s->send->HasSendData() || m_bSendInFlight.exchange(true)) return;
  }
}

// Payload writes are the send side owner's; the record's, at connect, comes before any owner
// can write (the socket is not published until it is out).
void NetConnect::Write(const std::shared_ptr<Session>& s, const uint8_t* bytes, size_t n) {
  s->writing = true;
  asio::async_write(s->socket, asio::buffer(bytes, n), [this, s](const std::error_code& ec, size_t) {
    s->writing = false;
    if (s->closed) return;
    if (ec) {
      {
        std::lock_guard lock(m_Lock);
        if (!IsCurrent(*s)) return;
        m_bConnected = false;
        m_SendSocket = -1;
      }
      s->connected = false;
      m_bSendInFlight = false;
      NetGlobal::LogError("AsyncSendCallback 网络中断:" + ec.message());
      QueueState(s.get(), ENetConnectState::OffseLine);
      NetGlobal::Log(ErrorName(ec));
      if (ec == std::errc::connection_aborted) NetGlobal::Log("Receive Data Error");
      return;
    }
    if (!s->recordWritten) {
      // The record is out: payloads may follow, and the main thread may write them itself.
      PublishSendSocket(*s);
      if (!m_bSendInFlight.exchange(true)) PumpSend();
      return;
    }
    PumpSend();  // while bytes stay queued, sends follow one another
  });
}

// ---------------------------------------------------------------- the frame's work

void NetConnect::Update() {
  std::optional<ENetConnectState> event;
  bool lossNext = false;
  {
    std::lock_guard lock(m_Lock);
    if (!m_NetEvents.empty()) {
      event = static_cast<ENetConnectState>(m_NetEvents.front());
      lossNext = event == ENetConnectState::OffseLine;
      if (!lossNext) m_NetEvents.pop_front();
    }
  }
  if (lossNext) {
    // Payloads that had fully arrived before the connection was lost are delivered before the
    // loss is: a last message from the server (a kick, say) is not dropped.
    UpdateReceive();
    std::lock_guard lock(m_Lock);
    event.reset();
    if (!m_NetEvents.empty()) {
      event = static_cast<ENetConnectState>(m_NetEvents.front());
      m_NetEvents.pop_front();
    }
  }
  // No lock is held here: the handler may take its time, and may connect, close or queue.
  if (event && m_NetStateEvent) m_NetStateEvent(*event);
  if (NetState() == ENetConnectState::ConnectOK) {
    UpdateReceive();
    UpdateSend();
  }
}

bool NetConnect::UpdateReceive() {
  std::shared_ptr<NetPacketMessage> receive = m_Receive;
  if (!receive) return true;
  // Everything complete now, but not what keeps arriving meanwhile: a frame always ends.
  int64_t budget = receive->PendingBytes();
  while (budget > 0) {
    int32_t n = receive->CutPacket();
    if (n < 0) break;
    budget -= n + 2;
    if (n == 0) continue;
    if (m_ReceiveData) {
      m_ReceiveData(receive->Serializer());
    } else {
      NetGlobal::Log("UpdateReceive m_ReceiveData is nil");
    }
  }
  if (m_bReceivePaused.load() && receive->WantsMoreData() && m_bReceivePaused.exchange(false)) {
    asio::post(m_Io->strand, [this] { ResumeReceive(); });
  }
  return true;
}

bool NetConnect::UpdateSend() {
  if (!m_Send || !m_Send->HasSendData()) return true;
  if (!IsConnected()) {
    NetGlobal::Log("send message error because connection is down");
    return true;
  }
  StartSend();
  return true;
}

// ---------------------------------------------------------------- handshake keys

bool NetConnect::ReceivePacketSysInfo(STPkgSysInfo& sysInfo) {
  Session* s = CallingSession();
  std::shared_ptr<ICryptEncoder>& encoder = s ? s->encoder : m_Encoder;
  std::shared_ptr<ICryptDecoder>& decoder = s ? s->decoder : m_Decoder;
  NetPacketMessage* send = s ? s->send.get() : m_Send.get();
  NetPacketMessage* receive = s ? s->receive.get() : m_Receive.get();
  NetGlobal::Log("===================================NetConnect ReceivePacketSysInfo sysInfo.chDefEncryptMethod:" +
                 std::to_string(sysInfo.chDefEncryptMethod));
  if (sysInfo.chDefEncryptMethod == STPkgSysInfo::SOCKET_CRYPT_METHOD_NO) encoder = std::make_shared<CNullCryptEncoder>();
  if (!encoder || !encoder->SetPublicKey(sysInfo.chCryptKey.data(), sysInfo.chCryptKeyLen)) {
    NetGlobal::LogError("无法设置Public Key!");
    return false;
  }
  if (send) send->SetEncoder(encoder);
  if (receive) receive->SetDecoder(decoder);
  return true;
}

}  // namespace NetFrameWork
