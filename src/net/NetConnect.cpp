#include "net/NetConnect.h"

#include <asio.hpp>
#include <fmt/format.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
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

// One connection attempt: its socket, what it connects to, the ciphers chosen for it and the
// packet layers it feeds. Touched on the socket thread only, once handed over.
struct NetConnect::Session {
  Session(asio::strand<asio::io_context::executor_type>& strand, uint64_t serialOfAttempt)
      : serial(serialOfAttempt), socket(strand), resolver(strand) {}
  uint64_t serial;
  tcp::socket socket;
  tcp::resolver resolver;
  std::string host;  // a name to resolve first, or empty
  int32_t port = 0;
  tcp::endpoint endpoint;
  std::shared_ptr<ICryptEncoder> encoder;
  std::shared_ptr<ICryptDecoder> decoder;
  std::shared_ptr<NetPacketMessage> send;
  std::shared_ptr<NetPacketMessage> receive;
  bool writing = false;
};

struct NetConnect::Io {
  asio::io_context context{1};
  asio::strand<asio::io_context::executor_type> strand{context.get_executor()};
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::shared_ptr<Session> active;  // socket thread only
  Session* calling = nullptr;       // socket thread only: the session whose chunk handler runs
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
      m_ReceiveBuffer(c_SocketBufferSize),
      m_SendBuffer(c_SocketBufferSize),
      m_Reachability([] { return NetworkReachability::ReachableViaLocalAreaNetwork; }) {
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
    std::lock_guard lock(m_NetEventslocker);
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
}

void NetConnect::SetOnReceiveDataCallback(OnReceiveDatas o) {
  std::lock_guard lock(m_HandlerLock);
  m_ReceiveFirstPacket = std::move(o);
}

NetConnect::Session* NetConnect::CallingSession() const {
  return std::this_thread::get_id() == m_Io->thread.get_id() ? m_Io->calling : nullptr;
}

bool NetConnect::IsCurrent(const Session& s) const { return s.serial == m_iSerial; }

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
  std::lock_guard lock(m_AddressLock);
  m_ipAddress = std::move(bytes);
  m_ipAddressText = std::move(text);
}

bool NetConnect::IsInnerIP() const {
  std::lock_guard lock(m_AddressLock);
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
  std::lock_guard lock(m_AddressLock);
  return m_ipAddressText;
}

uint8_t NetConnect::GetPublicKey(uint8_t* bBuffer) {
  return m_Decoder ? static_cast<uint8_t>(m_Decoder->GetPublicKey(bBuffer) & 0xFF) : 0;
}

// ---------------------------------------------------------------- states and events

void NetConnect::QueueState(Session* s, ENetConnectState state) {
  std::lock_guard lock(m_NetEventslocker);
  if (s != nullptr && !IsCurrent(*s)) return;
  auto value = static_cast<int32_t>(state);
  if (m_NetState.exchange(value) != value) m_NetEvents.push_back(value);
  m_iQueuedEvents = m_NetEvents.size();
}

void NetConnect::SetNetState(ENetConnectState state) { QueueState(CallingSession(), state); }

void NetConnect::AddNetEvent(int32_t iEvent) {
  std::lock_guard lock(m_NetEventslocker);
  Session* s = CallingSession();
  if (s != nullptr && !IsCurrent(*s)) return;
  m_NetEvents.push_back(iEvent);
  m_iQueuedEvents = m_NetEvents.size();
}

void NetConnect::ClearNetEvent() {
  std::lock_guard lock(m_NetEventslocker);
  m_NetEvents.clear();
  m_iQueuedEvents = 0;
}

size_t NetConnect::PendingEvents() const {
  std::lock_guard lock(m_NetEventslocker);
  return m_NetEvents.size();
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
  {
    std::lock_guard lock(m_NetEventslocker);
    serial = m_iSerial;
  }
  auto s = std::make_shared<Session>(m_Io->strand, serial);
  s->port = m_IPPort;
  s->host = m_HostName;
  if (s->host.empty()) {
    std::lock_guard lock(m_AddressLock);
    if (m_ipAddress.size() == 4) {
      std::array<uint8_t, 4> b{};
      std::copy(m_ipAddress.begin(), m_ipAddress.end(), b.begin());
      s->endpoint = tcp::endpoint(asio::ip::address_v4(b), static_cast<uint16_t>(m_IPPort));
    } else if (m_ipAddress.size() == 16) {
      std::array<uint8_t, 16> b{};
      std::copy(m_ipAddress.begin(), m_ipAddress.end(), b.begin());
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
  asio::post(m_Io->strand, [this, s] { BeginConnect(s); });
}

void NetConnect::BeginConnect(std::shared_ptr<Session> s) {
  Io& io = *m_Io;
  if (io.active && io.active != s) CloseSession(*io.active);
  io.active = s;
  // Whatever owned the send side belonged to an earlier attempt, whose handlers leave it alone.
  m_bSendInFlight = false;
  {
    std::lock_guard lock(m_NetEventslocker);
    if (!IsCurrent(*s)) return;
  }
  auto open = [this, s] {
    std::error_code ec;
    s->socket.open(s->endpoint.protocol(), ec);
    if (ec) {
      NetGlobal::LogError(fmt::format("Connect Login Server Error,Socket error code {0},Native error code {1}.",
                                      ErrorName(ec), ec.value()));
      return;
    }
    s->socket.async_connect(s->endpoint, [this, s](const std::error_code& result) {
      {
        std::lock_guard lock(m_NetEventslocker);
        if (!IsCurrent(*s)) return;
      }
      NetGlobal::Log("Connect Result " + (result ? result.message() : std::string("Success")));
      if (!result) {
        NetGlobal::Log("Connect Success...");
        std::error_code ignored;
        s->socket.set_option(tcp::no_delay(true), ignored);
        {
          std::lock_guard lock(m_NetEventslocker);
          if (!IsCurrent(*s)) return;
          m_bConnected = true;
          {
            std::lock_guard send(m_SendLock);
            m_bSocketPublished = true;
            m_SendSocket = s->socket.native_handle();
            m_SendSerial = s->serial;
          }
          QueueState(s.get(), ENetConnectState::ConnectOK);
        }
        BeginReceive(s);
        return;
      }
      NetGlobal::LogError("AsyncConnectLoginCallback error:" + result.message());
      {
        std::lock_guard lock(m_NetEventslocker);
        if (!IsCurrent(*s)) return;
        QueueState(s.get(), ENetConnectState::ConnectError);
        m_NetState = static_cast<int32_t>(ENetConnectState::None);
      }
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
        {
          std::lock_guard lock(m_NetEventslocker);
          if (!IsCurrent(*s)) return;
        }
        if (ec || results.empty()) {
          // A failed look-up is told to the scripts and starts no attempt.
          NetGlobal::LogError("Dns.GetHostEntry(ipAddress) error:" + (ec ? ec.message() : std::string("no address")));
          {
            std::lock_guard lock(m_NetEventslocker);
            QueueState(s.get(), ENetConnectState::DnsError);
            if (IsCurrent(*s)) m_NetState = static_cast<int32_t>(ENetConnectState::None);
          }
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

void NetConnect::CloseSession(Session& s) {
  {
    std::lock_guard lock(m_SendLock);
    if (m_bSocketPublished && m_SendSerial == s.serial) m_bSocketPublished = false;
  }
  std::error_code ec;
  s.resolver.cancel();
  if (!s.socket.is_open()) return;
  s.socket.shutdown(tcp::socket::shutdown_both, ec);
  s.socket.close(ec);
  if (ec) NetGlobal::Log("Close Socket Error:" + ErrorName(ec));
}

void NetConnect::CloseConnect() {
  Session* calling = CallingSession();
  uint64_t closedBelow;
  {
    std::lock_guard lock(m_NetEventslocker);
    if (calling != nullptr && !IsCurrent(*calling)) return;
    closedBelow = ++m_iSerial;
    m_IsSendFirstPacket = false;
    m_bConnected = false;
    m_NetState = static_cast<int32_t>(ENetConnectState::None);
  }
  {
    std::lock_guard lock(m_SendLock);
    m_bSocketPublished = false;
    m_FirstPacket.clear();
  }
  SetOnReceiveDataCallback(nullptr);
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
  {
    std::lock_guard lock(m_NetEventslocker);
    if (!IsCurrent(*s)) return;
  }
  auto lost = [&](const std::string& text) {
    NetGlobal::LogError("ReceiveDatas 网络中断:" + text);
    m_Io->calling = s.get();
    SetNetState(ENetConnectState::OffseLine);
    CloseConnect();
    m_Io->calling = nullptr;
    CloseSession(*s);
    if (m_Io->active == s) m_Io->active.reset();
  };
  if (ec || n == 0) {
    const bool closedByPeer = !ec || ec == asio::error::eof;
    if (closedByPeer) NetGlobal::Log("ERROR On Receive data:0");
    lost(closedByPeer ? "the server closed the connection" : ec.message());
    NetGlobal::Log(ErrorName(ec));
    if (ec == std::errc::connection_aborted) {
      NetGlobal::Log("Receive Data Error");
      NetGlobal::Log("ReceiveDatas");
      NetGlobal::Log(std::to_string(ec.value()));
      NetGlobal::Log("Receive Data Error End");
    }
    return;
  }
  OnReceiveDatas handler;
  {
    std::lock_guard lock(m_HandlerLock);
    handler = m_ReceiveFirstPacket;
  }
  bool pass = true;
  if (handler) {
    m_Io->calling = s.get();
    pass = handler(m_ReceiveBuffer.data(), static_cast<int32_t>(n)) == 1;
    m_Io->calling = nullptr;
  }
  if (pass && s->receive) {
    bool kept;
    {
      std::lock_guard lock(m_NetEventslocker);
      if (!IsCurrent(*s)) return;
      kept = s->receive->ReceiveData(m_ReceiveBuffer.data(), static_cast<int32_t>(n));
    }
    if (!kept) {
      // Dropping bytes would corrupt every later payload: the connection is lost instead.
      lost("the receive wait list is full");
      return;
    }
  }
  {
    std::lock_guard lock(m_NetEventslocker);
    if (!IsCurrent(*s)) return;
  }
  BeginReceive(s);
}

// ---------------------------------------------------------------- sending
//
// The send side has one owner at a time (m_bSendInFlight). The main thread takes it to write a
// frame's send straight to the socket, which spares the send a hand-over to the socket thread
// and that thread's wake-up. What the socket does not take at once, and what is queued beyond
// one send buffer, the socket thread sends on, one asynchronous send after the other, until
// nothing is left. The owner alone fills the send buffer and writes to the socket: never more
// than one send is in flight, and bytes leave in the order they were queued.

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
  NetGlobal::Log("===================================NetConnect SendPacket size:" + std::to_string(n));
  {
    std::lock_guard lock(m_SendLock);
    m_FirstPacket.assign(record.begin(), record.begin() + n);
  }
  StartSend();  // the record goes out now, ahead of every payload
}

// With m_SendLock held, by the send side's owner: the record if it has not gone out yet,
// otherwise up to a buffer of queued bytes.
int32_t NetConnect::FillSendBuffer() {
  if (!m_FirstPacket.empty()) {
    auto n = static_cast<int32_t>(std::min(m_FirstPacket.size(), m_SendBuffer.size()));
    std::copy_n(m_FirstPacket.begin(), n, m_SendBuffer.begin());
    m_FirstPacket.clear();
    return n;
  }
  return m_Send ? m_Send->ReadSendData(m_SendBuffer) : 0;
}

void NetConnect::StartSend() {
  if (m_bSendInFlight.exchange(true)) return;  // the socket thread is sending and goes on by itself
  int32_t n = 0;
  ssize_t sent = -1;
  uint64_t serial = 0;
  {
    std::lock_guard lock(m_SendLock);
    if (m_bSocketPublished) {
      serial = m_SendSerial;
      n = FillSendBuffer();
      if (n > 0) sent = ::send(m_SendSocket, m_SendBuffer.data(), static_cast<size_t>(n), kSendFlags);
    }
  }
  if (n <= 0) {
    m_bSendInFlight = false;
    return;
  }
  const int32_t done = sent > 0 ? static_cast<int32_t>(sent) : 0;
  if (done == n && !m_Send->HasSendData()) {
    m_bSendInFlight = false;
    return;
  }
  // The rest of a full socket, a failure (reported by the asynchronous send that meets it) or
  // more queued bytes: the socket thread takes over.
  asio::post(m_Io->strand, [this, serial, done, n] { ContinueSend(serial, done, n); });
}

void NetConnect::ContinueSend(uint64_t serial, int32_t from, int32_t n) {
  std::shared_ptr<Session> s = m_Io->active;
  if (!s || s->serial != serial) return;  // closed meanwhile; the next attempt starts with the send side free
  if (from < n) {
    WriteSendBuffer(s, from, n);
  } else {
    PumpSend();
  }
}

void NetConnect::PumpSend() {
  std::shared_ptr<Session> s = m_Io->active;
  if (!s || s->writing) return;
  int32_t n = 0;
  {
    std::lock_guard lock(m_NetEventslocker);
    if (!IsCurrent(*s)) return;
    std::lock_guard send(m_SendLock);
    n = FillSendBuffer();
  }
  if (n <= 0) {
    m_bSendInFlight = false;
    return;
  }
  WriteSendBuffer(s, 0, n);
}

void NetConnect::WriteSendBuffer(const std::shared_ptr<Session>& s, int32_t from, int32_t n) {
  s->writing = true;
  asio::async_write(s->socket, asio::buffer(m_SendBuffer.data() + from, static_cast<size_t>(n - from)),
                    [this, s](const std::error_code& ec, size_t) {
                      s->writing = false;
                      {
                        std::lock_guard lock(m_NetEventslocker);
                        if (!IsCurrent(*s)) return;
                        if (ec) m_bConnected = false;
                      }
                      if (ec) {
                        m_bSendInFlight = false;
                        NetGlobal::LogError("AsyncSendCallback 网络中断:" + ec.message());
                        QueueState(s.get(), ENetConnectState::OffseLine);
                        NetGlobal::Log(ErrorName(ec));
                        if (ec == std::errc::connection_aborted) NetGlobal::Log("Receive Data Error");
                        return;
                      }
                      PumpSend();  // while bytes stay queued, sends follow one another
                    });
}

// ---------------------------------------------------------------- the frame's work

void NetConnect::Update() {
  // Payloads that had fully arrived before the connection was lost are delivered before the
  // loss is: a last message from the server (a kick, say) is not dropped.
  if (m_iQueuedEvents.load() > 0) {
    bool lossNext;
    {
      std::lock_guard lock(m_NetEventslocker);
      lossNext = !m_NetEvents.empty() && m_NetEvents.front() == static_cast<int32_t>(ENetConnectState::OffseLine);
    }
    if (lossNext) UpdateReceive();
    std::lock_guard lock(m_NetEventslocker);
    if (!m_NetEvents.empty()) {
      auto state = static_cast<ENetConnectState>(m_NetEvents.front());
      m_NetEvents.pop_front();
      m_iQueuedEvents = m_NetEvents.size();
      if (m_NetStateEvent) m_NetStateEvent(state);
    }
  }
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
  return true;
}

bool NetConnect::UpdateSend() {
  if (!m_Send) return true;
  if (m_Send->WaitOverflowed()) {
    // Payloads were lost: what follows would not decipher on the server.
    NetGlobal::LogError("send message error because the send wait list is full");
    SetNetState(ENetConnectState::OffseLine);
    CloseConnect();
    return true;
  }
  if (!m_IsSendFirstPacket) return true;  // the handshake record goes first
  if (!IsConnected()) {
    NetGlobal::Log("send message error because connection is down");
    return true;
  }
  if (m_Send->HasSendData()) StartSend();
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
