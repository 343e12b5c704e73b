// The reference server against a bare socket: frames it receives cut at any point still come
// back whole and in order.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <chrono>
#include <thread>

#include "NetDriverHarness.h"

using asio::ip::tcp;
using net_test::Bytes;

namespace {

// The client's record offering no key: both directions go without cipher.
Bytes PlainRecord() {
  Bytes record(20, 0);
  record[0] = 20;
  record[1] = 2;
  record[3] = 1;
  record[5] = 2;
  return record;
}

Bytes Frame(const Bytes& payload) {
  Bytes frame = {static_cast<uint8_t>(payload.size() & 0xFF), static_cast<uint8_t>(payload.size() >> 8)};
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

// Echo payloads of 1, 2, 300 and 5000 bytes after the group and sub bytes, framed back to back.
Bytes EchoStream() {
  Bytes stream;
  for (size_t size : {1u, 2u, 300u, 5000u}) {
    Bytes payload = {2, 1};
    for (size_t i = 0; i < size; ++i) payload.push_back(static_cast<uint8_t>(i * 7 + size));
    Bytes frame = Frame(payload);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

struct SplitCase {
  const char* name;
  std::vector<size_t> pieces;  // lengths of the first writes; one more write takes what is left
};

TEST(GameServer, FramesCutAnywhereAcrossReadsComeBackWholeAndInOrder) {
  const Bytes stream = EchoStream();
  std::vector<size_t> bytewise(stream.size(), 1);
  const std::vector<SplitCase> cases = {
      {"all in one write", {}},
      {"inside the first length field", {1}},
      {"right after a length field", {2}},
      {"inside a payload", {3, 10}},
      {"at every frame end", {5, 6, 304}},
      {"a frame and the start of the next", {8}},
      {"one byte at a time", bytewise},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = net_test::StartServer();
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server->Port()));
    socket.set_option(tcp::no_delay(true));
    asio::write(socket, asio::buffer(PlainRecord()));
    Bytes reply(20);
    asio::read(socket, asio::buffer(reply));
    ASSERT_EQ(reply[5], 2);  // no cipher either way

    // Each piece is written once the server has read everything before it, so every cut
    // falls between two of its reads.
    size_t at = 0;
    for (size_t i = 0; at < stream.size(); ++i) {
      size_t n = i < c.pieces.size() ? std::min(c.pieces[i], stream.size() - at) : stream.size() - at;
      asio::write(socket, asio::buffer(stream.data() + at, n));
      at += n;
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (server->BytesReceived() < at && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
      ASSERT_EQ(server->BytesReceived(), at);
    }
    Bytes back(stream.size());
    std::error_code readResult = asio::error::timed_out;
    asio::async_read(socket, asio::buffer(back), [&](const std::error_code& ec, size_t) { readResult = ec; });
    io.run_for(std::chrono::seconds(5));
    ASSERT_FALSE(readResult) << readResult.message();
    EXPECT_TRUE(back == stream);
    EXPECT_EQ(server->Payloads().size(), 4u);
  }
}

}  // namespace
