#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace outpost_server {

// How the server misbehaves, for tests of the client against broken and hostile servers.
enum class FaultMode {
  None,
  WrongReplyLength,   // the handshake reply is 21 bytes
  WrongVersion,       // the reply says version 3.0
  WrongByteOrder,     // the reply says byte order 0
  NoReply,            // the client's record is read, nothing is answered
  SplitWrites,        // every write after the reply goes out 1 byte at a time
  MergeFrames,        // right after the reply, 50 frames in one write; later frames merge too
  CloseMidFrame,      // after the reply, one frame and half of the next, then close
  StopReading,        // after the reply nothing more is read
  BurstThenClose,     // after the reply, 200 frames in one write, then close
  ReplyFirst,         // the reply goes out on accept, before the client's record is read
  WrongRecordLength,  // a 20-byte reply whose chLen field says 21
  Flood,              // after the client's first payload, 1000-byte payloads without end, one write each
};

FaultMode ParseFaultMode(const std::string& name);  // throws std::invalid_argument

struct ServerOptions {
  std::string host = "127.0.0.1";  // loop-back only: "127.0.0.1" or "::1"
  uint16_t port = 0;               // 0: a free port, see GameServer::Port()
  bool encrypt = true;             // the reply's method: 1 (cipher) or 2 (client sends in the clear)
  double pushSeconds = 1.0;        // the server push to logged-in clients; 0: none
  FaultMode fault = FaultMode::None;
  bool record = true;              // keep what clients send, for Handshakes() and Payloads()
};

// The reference game server: answers the handshake, enciphers and frames with the shared
// cipher settings (configured beforehand, CDefNetCryptKey::Configure), and speaks the demo
// protocol (README, "Demo protocol"). One Asio thread; Start and Stop from any one thread.
class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  void Start();  // binds and listens; throws std::system_error when it cannot
  void Stop();
  uint16_t Port() const { return port_; }

  // What clients sent, for tests (thread-safe copies).
  std::vector<std::vector<uint8_t>> Handshakes() const;
  std::vector<std::vector<uint8_t>> Payloads() const;
  size_t ClientCount() const;
  size_t AcceptedCount() const { return accepted_.load(); }
  uint64_t BytesReceived() const { return bytesReceived_.load(); }

 private:
  struct Impl;
  class Client;
  void Accept();
  void Push();
  ServerOptions options_;
  uint16_t port_ = 0;
  std::unique_ptr<Impl> impl_;
  std::atomic<size_t> accepted_ = 0;
  std::atomic<uint64_t> bytesReceived_ = 0;
};

}  // namespace outpost_server
