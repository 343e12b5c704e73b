#include "GameServer.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <random>
#include <set>
#include <span>
#include <stdexcept>

#include "net/CDefNetCryptDecoder.h"
#include "net/CDefNetCryptEncoder.h"
#include "net/CNullCryptDecoder.h"
#include "net/CNullCryptEncoder.h"

namespace outpost_server {

using asio::ip::tcp;
using NetFrameWork::ICryptDecoder;
using NetFrameWork::ICryptEncoder;

FaultMode ParseFaultMode(const std::string& name) {
  static const std::pair<const char*, FaultMode> names[] = {
      {"none", FaultMode::None},
      {"wrong-reply-length", FaultMode::WrongReplyLength},
      {"wrong-version", FaultMode::WrongVersion},
      {"wrong-byte-order", FaultMode::WrongByteOrder},
      {"no-reply", FaultMode::NoReply},
      {"split-writes", FaultMode::SplitWrites},
      {"merge-frames", FaultMode::MergeFrames},
      {"close-mid-frame", FaultMode::CloseMidFrame},
      {"stop-reading", FaultMode::StopReading},
      {"burst-then-close", FaultMode::BurstThenClose},
      {"reply-first", FaultMode::ReplyFirst},
      {"wrong-record-length", FaultMode::WrongRecordLength},
      {"flood", FaultMode::Flood},
  };
  for (const auto& [text, mode] : names) {
    if (name == text) return mode;
  }
  throw std::invalid_argument("unknown fault mode: " + name);
}

namespace {

constexpr size_t kRecordSize = 20;
constexpr size_t kRecordedLimit = 100000;  // payloads kept for tests; the rest is counted only

// A payload of the demo protocol: group, sub-message, fields.
class Payload {
 public:
  Payload(uint8_t group, uint8_t sub) { bytes_ = {group, sub}; }
  Payload& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Payload& I64(int64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  Payload& Str(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    bytes_.push_back(0);
    return *this;
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads the UTF-8 string form at `at`: bytes up to a 0 byte.
std::string ReadText(std::span<const uint8_t> p, size_t& at) {
  std::string s;
  while (at < p.size() && p[at] != 0) s.push_back(static_cast<char>(p[at++]));
  if (at < p.size()) ++at;
  return s;
}

}  // namespace

struct GameServer::Impl {
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  asio::steady_timer push{io};
  std::set<std::shared_ptr<Client>> clients;  // io thread only
  std::thread thread;
  uint32_t nextId = 1;
  uint32_t ticks = 0;
  mutable std::mutex recordLock;
  std::vector<std::vector<uint8_t>> handshakes;
  std::vector<std::vector<uint8_t>> payloads;
  std::atomic<size_t> clientCount = 0;
  GameServer* owner = nullptr;
};

class GameServer::Client : public std::enable_shared_from_this<GameServer::Client> {
 public:
  Client(GameServer& server, tcp::socket socket, uint32_t id) : server_(server), socket_(std::move(socket)), id_(id) {}

  void Start() {
    std::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    if (Fault() == FaultMode::ReplyFirst) {
      // Before the client has said anything, so with no key of its own: it sends in the clear.
      decoder_ = std::make_unique<NetFrameWork::CNullCryptDecoder>();
      std::vector<uint8_t> reply = Reply(false);
      pending_.insert(pending_.end(), reply.begin(), reply.end());
      Flush();
    }
    auto self = shared_from_this();
    asio::async_read(socket_, asio::buffer(record_), [self](const std::error_code& ec, size_t) {
      if (ec) return self->Close();
      self->OnHandshake();
    });
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    std::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    server_.impl_->clients.erase(shared_from_this());
    server_.impl_->clientCount = server_.impl_->clients.size();
  }

  bool LoggedIn() const { return loggedIn_ && !closed_; }
  uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }

  // Frames the payload into the pending bytes and enciphers it there.
  void Send(std::span<const uint8_t> payload) {
    if (closed_ || payload.size() > 0xFFFF) return;
    pending_.push_back(static_cast<uint8_t>(payload.size() & 0xFF));
    pending_.push_back(static_cast<uint8_t>(payload.size() >> 8));
    size_t at = pending_.size();
    pending_.insert(pending_.end(), payload.begin(), payload.end());
    encoder_->Encode(pending_.data() + at, static_cast<int32_t>(payload.size()));
    Flush();
  }

 private:
  FaultMode Fault() const { return server_.options_.fault; }

  void OnHandshake() {
    {
      std::lock_guard lock(server_.impl_->recordLock);
      server_.impl_->handshakes.emplace_back(record_.begin(), record_.end());
    }
    // The client offers its decoder's key (4 bytes) or none; our encoder uses it.
    if (record_[7] >= 4) {
      auto encoder = std::make_unique<NetFrameWork::CDefNetCryptEncoder>();
      encoder->SetPublicKey(record_.data() + 8, 4);
      encoder_ = std::move(encoder);
    } else {
      encoder_ = std::make_unique<NetFrameWork::CNullCryptEncoder>();
    }
    if (Fault() != FaultMode::ReplyFirst) {
      // A client that offers no key (a private address) sends in the clear, so we read it in
      // the clear and tell it so; otherwise our own key goes back for its encoder.
      const bool encrypt = server_.options_.encrypt && record_[5] == 1 && record_[7] >= 4;
      if (encrypt) {
        decoder_ = std::make_unique<NetFrameWork::CDefNetCryptDecoder>(std::random_device{}() & 0xFFFFu);
      } else {
        decoder_ = std::make_unique<NetFrameWork::CNullCryptDecoder>();
      }
      std::vector<uint8_t> reply = Reply(encrypt);
      if (Fault() != FaultMode::NoReply) {
        pending_.insert(pending_.end(), reply.begin(), reply.end());
        Flush();
      }
    }
    ReadFrames();
  }

  // The server's record: our decoder's key when the client shall encipher, else method 2.
  std::vector<uint8_t> Reply(bool encrypt) {
    std::vector<uint8_t> reply(kRecordSize, 0);
    reply[0] = Fault() == FaultMode::WrongRecordLength ? kRecordSize + 1 : kRecordSize;
    reply[1] = Fault() == FaultMode::WrongVersion ? 3 : 2;
    reply[2] = 0;
    reply[3] = Fault() == FaultMode::WrongByteOrder ? 0 : 1;
    reply[5] = encrypt ? 1 : 2;
    if (encrypt) reply[7] = static_cast<uint8_t>(decoder_->GetPublicKey(reply.data() + 8));
    if (Fault() == FaultMode::WrongReplyLength) reply.push_back(0);
    return reply;
  }

  void ReadFrames() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(buffer_), [self](const std::error_code& ec, size_t n) {
      if (ec) return self->Close();
      self->server_.bytesReceived_ += n;
      self->OnBytes(std::span<uint8_t>(self->buffer_.data(), n));
      if (self->closed_) return;
      if (self->Fault() == FaultMode::StopReading && self->payloadsSeen_ > 0) return;  // never reads again
      self->ReadFrames();
    });
  }

  // Whole frames are handled where they were received; only the start of a frame that has not
  // fully arrived is kept in the inbox, and the next bytes join it there.
  void OnBytes(std::span<uint8_t> chunk) {
    if (inbox_.empty()) {
      size_t used = CutFrames(chunk);
      if (!closed_) inbox_.assign(chunk.begin() + static_cast<long>(used), chunk.end());
      return;
    }
    inbox_.insert(inbox_.end(), chunk.begin(), chunk.end());
    size_t used = CutFrames(inbox_);
    if (!closed_) inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<long>(used));
  }

  // Handles every whole frame at the start of the bytes; returns how many bytes they took.
  size_t CutFrames(std::span<uint8_t> bytes) {
    size_t at = 0;
    while (bytes.size() - at >= 2) {
      size_t length = size_t{bytes[at]} | size_t{bytes[at + 1]} << 8;
      if (bytes.size() - at - 2 < length) break;
      std::span<uint8_t> payload = bytes.subspan(at + 2, length);  // deciphered in place
      at += 2 + length;
      if (!payload.empty()) decoder_->Decode(payload.data(), static_cast<int32_t>(payload.size()));
      OnPayload(payload);
      if (closed_) break;
    }
    return at;
  }

  void OnPayload(std::span<const uint8_t> p) {
    if (server_.options_.record) {
      std::lock_guard lock(server_.impl_->recordLock);
      if (server_.impl_->payloads.size() < kRecordedLimit) server_.impl_->payloads.emplace_back(p.begin(), p.end());
    }
    if (payloadsSeen_++ == 0) FirstPayloadFault();
    if (p.empty()) return;
    uint8_t group = p[0], sub = p.size() > 1 ? p[1] : 0;
    size_t at = 2;
    if (group == 1 && sub == 1) {  // login
      name_ = ReadText(p, at);
      loggedIn_ = true;
      Send(Payload(1, 2).U32(id_).Str("welcome " + name_).Take());
    } else if (group == 1 && sub == 3) {  // asks to be kicked
      Send(Payload(1, 4).Str("kicked: " + ReadText(p, at)).Take());
      closeAfterWrite_ = true;
      Flush();
    } else if (group == 2) {  // echo, the whole payload
      Send(p);
    } else if (group == 3 && sub == 1) {  // say: to every logged-in client
      std::string text = ReadText(p, at);
      auto clients = server_.impl_->clients;
      for (const auto& c : clients) {
        if (c->LoggedIn()) c->Send(Payload(3, 2).U32(id_).Str(name_).Str(text).Take());
      }
    }
  }

  // The faults that send frames wait for the client's first payload, which comes after the
  // client has taken the reply: the reply then always arrives alone.
  void FirstPayloadFault() {
    switch (Fault()) {
      case FaultMode::MergeFrames:
        for (uint32_t i = 0; i < 50; ++i) Queue(Payload(4, 2).U32(i).Take());
        Flush();
        break;
      case FaultMode::BurstThenClose:
        for (uint32_t i = 0; i < 200; ++i) Queue(Payload(4, 2).U32(i).Take());
        Queue(Payload(1, 4).Str("kicked: burst").Take());
        closeAfterWrite_ = true;
        Flush();
        break;
      case FaultMode::CloseMidFrame: {
        Queue(Payload(4, 2).U32(0).Take());
        std::vector<uint8_t> half = {8, 0, 4, 2, 1};  // a frame of 8 bytes, 3 of them sent
        pending_.insert(pending_.end(), half.begin(), half.end());
        closeAfterWrite_ = true;
        Flush();
        break;
      }
      case FaultMode::Flood:
        flooding_ = true;
        Flush();
        break;
      default:
        break;
    }
  }

  // The next payload of a flood: group 4, sub 2, its index, and filler to 1000 bytes.
  void QueueFloodPayload() {
    Payload p(4, 2);
    p.U32(floodIndex_++);
    std::vector<uint8_t> bytes = p.Take();
    bytes.resize(1000, 0x46);
    Queue(bytes);
  }

  // Enciphers and frames without writing yet, so that many frames leave in one write.
  void Queue(const std::vector<uint8_t>& payload) {
    bool was = writingNow_;
    writingNow_ = true;
    Send(payload);
    writingNow_ = was;
  }

  void Flush() {
    if (writingNow_ || closed_) return;
    if (pending_.empty() && flooding_) QueueFloodPayload();
    if (pending_.empty()) {
      if (closeAfterWrite_) Close();
      return;
    }
    if (!writtenReply_) {
      // The reply is all that is pending: it goes out in a write of its own.
      writtenReply_ = true;
      writing_.swap(pending_);
      pending_.clear();
    } else if (Fault() == FaultMode::SplitWrites) {
      writing_.assign(pending_.begin(), pending_.begin() + 1);
      pending_.erase(pending_.begin());
    } else {
      writing_.swap(pending_);
      pending_.clear();
    }
    writingNow_ = true;
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(writing_), [self](const std::error_code& ec, size_t) {
      self->writingNow_ = false;
      if (ec) return self->Close();
      self->Flush();
    });
  }

  GameServer& server_;
  tcp::socket socket_;
  uint32_t id_;
  std::array<uint8_t, kRecordSize> record_{};
  std::array<uint8_t, 65536> buffer_{};
  std::vector<uint8_t> inbox_;
  std::vector<uint8_t> pending_, writing_;
  bool writingNow_ = false;
  bool closeAfterWrite_ = false;
  bool closed_ = false;
  bool writtenReply_ = false;
  size_t payloadsSeen_ = 0;
  bool flooding_ = false;
  uint32_t floodIndex_ = 0;
  std::unique_ptr<ICryptEncoder> encoder_;
  std::unique_ptr<ICryptDecoder> decoder_;
  bool loggedIn_ = false;
  std::string name_;
};

GameServer::GameServer(ServerOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
}

GameServer::~GameServer() { Stop(); }

void GameServer::Start() {
  auto address = asio::ip::make_address(options_.host);
  if (!address.is_loopback()) throw std::invalid_argument("the server listens on a loop-back address only");
  tcp::endpoint endpoint(address, options_.port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  port_ = impl_->acceptor.local_endpoint().port();

  Accept();
  if (options_.pushSeconds > 0) Push();
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

void GameServer::Accept() {
  impl_->acceptor.async_accept([this](const std::error_code& ec, tcp::socket socket) {
    if (ec) return;  // closed by Stop
    ++accepted_;
    auto client = std::make_shared<Client>(*this, std::move(socket), impl_->nextId++);
    impl_->clients.insert(client);
    impl_->clientCount = impl_->clients.size();
    client->Start();
    Accept();
  });
}

void GameServer::Push() {
  impl_->push.expires_after(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options_.pushSeconds)));
  impl_->push.async_wait([this](const std::error_code& ec) {
    if (ec) return;
    ++impl_->ticks;
    auto clients = impl_->clients;
    uint32_t online = 0;
    for (const auto& c : clients) online += c->LoggedIn();
    for (const auto& c : clients) {
      if (c->LoggedIn()) c->Send(Payload(4, 1).U32(impl_->ticks).U32(online).Take());
    }
    Push();
  });
}

void GameServer::Stop() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->io, [this] {
    std::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->push.cancel();
    auto clients = impl_->clients;
    for (const auto& c : clients) c->Close();
    impl_->io.stop();
  });
  impl_->thread.join();
  impl_->clients.clear();
}

std::vector<std::vector<uint8_t>> GameServer::Handshakes() const {
  std::lock_guard lock(impl_->recordLock);
  return impl_->handshakes;
}

std::vector<std::vector<uint8_t>> GameServer::Payloads() const {
  std::lock_guard lock(impl_->recordLock);
  return impl_->payloads;
}

size_t GameServer::ClientCount() const { return impl_->clientCount.load(); }

}  // namespace outpost_server
