// One message's full round trip through the client: written through NetInterface, enciphered
// and framed, sent by the socket thread, echoed by outpost-server (in this process, default
// ciphers both ways), received, cut, deciphered and read back, all driven by stepping the frame
// loop. The reference is a raw Asio client and echo server moving the same bytes (frames
// included) over loop-back in the same run. `window` messages are in flight at once.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <asio.hpp>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"
#include "net/NetInterface.h"
#include "net/NetSystem.h"

using asio::ip::tcp;
using NetFrameWork::ENetConnectState;

namespace {

struct Client {
  Client() {
    engine::Random random(11);
    const auto cipher = std::make_shared<const NetFrameWork::CipherSettings>(
        NetFrameWork::CipherSettings::FromJson(NetFrameWork::CipherSettings::Generate(random)));
    auto dir = std::filesystem::temp_directory_path() / "outpost-bench-net";
    std::filesystem::create_directories(dir);
    engine::EngineOptions options;
    options.dataPath = dir.string();
    options.packagePath = dir.string();
    options.echoLog = false;
    engine = std::make_unique<engine::Engine>(options);
    NetFrameWork::CDefNetCryptKey::Configure(*cipher);
    outpost_server::ServerOptions so;
    so.cipher = cipher;
    so.pushSeconds = 0;
    so.record = false;
    server = std::make_unique<outpost_server::GameServer>(so);
    server->Start();
    net = &engine->scene().CreateObject("NetSystem").AddComponent<NetFrameWork::NetSystem>();
    engine->loop().Step(0);
    net->SetNetStateEvent([this](ENetConnectState s) { crypt |= s == ENetConnectState::CryptOK; });
    net->SetReceiveData([this](ISerializer& sr) {
      int32_t n = static_cast<int32_t>(sr.Length() - sr.Position());
      sr.Serialize(std::span<uint8_t>(inbox), 0, std::min<int32_t>(n, static_cast<int32_t>(inbox.size())));
      ++received;
    });
    net->Connect("localhost", server->Port(), false);  // a host name: default ciphers
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!crypt && std::chrono::steady_clock::now() < deadline) engine->loop().Step(0);
  }
  ~Client() {
    net->CloseConnect();
    engine.reset();
    server->Stop();
  }
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<outpost_server::GameServer> server;
  NetFrameWork::NetSystem* net = nullptr;
  bool crypt = false;
  long long received = 0;
  std::vector<uint8_t> inbox = std::vector<uint8_t>(65536);
};

void BM_RoundTrip(benchmark::State& state) {
  const auto size = static_cast<int32_t>(state.range(0));
  const auto window = static_cast<int>(state.range(1));
  Client c;
  if (!c.crypt) {
    state.SkipWithError("no handshake with outpost-server");
    return;
  }
  std::vector<uint8_t> body(static_cast<size_t>(size), 0x42);
  long long messages = 0;
  for (auto _ : state) {
    long long target = c.received + window;
    for (int i = 0; i < window; ++i) {
      NetInterface::BeginSend();
      NetInterface::WriteUByte(2);  // echo
      NetInterface::WriteUByte(1);
      NetInterface::WriteBytes(body, 0, size);
      NetInterface::EndSend();
    }
    while (c.received < target) c.engine->loop().Step(0);
    messages += window;
  }
  state.SetItemsProcessed(messages);
  state.SetBytesProcessed(messages * (size + 2));
}

// An echo server and a blocking client on raw Asio sockets, TCP_NODELAY on both sides.
void BM_RawAsioEcho(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  const auto window = static_cast<size_t>(state.range(1));
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  std::thread serverThread([&] {
    tcp::socket peer(io);
    acceptor.accept(peer);
    peer.set_option(tcp::no_delay(true));
    std::vector<uint8_t> buf(65536);
    std::error_code ec;
    for (;;) {
      size_t n = peer.read_some(asio::buffer(buf), ec);
      if (ec) return;
      asio::write(peer, asio::buffer(buf.data(), n), ec);
      if (ec) return;
    }
  });
  tcp::socket client(io);
  client.connect(acceptor.local_endpoint());
  client.set_option(tcp::no_delay(true));
  // The same bytes as the stack moves: per message a 2-byte length, group, sub, body.
  std::vector<uint8_t> frame(size + 4, 0x42), back((size + 4) * window);
  long long messages = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < window; ++i) asio::write(client, asio::buffer(frame));
    asio::read(client, asio::buffer(back));
    messages += static_cast<long long>(window);
  }
  client.shutdown(tcp::socket::shutdown_both);
  client.close();
  serverThread.join();
  state.SetItemsProcessed(messages);
  state.SetBytesProcessed(messages * static_cast<long long>(size + 2));
}

}  // namespace

BENCHMARK(BM_RoundTrip)->Args({64, 1})->Args({1024, 1})->Args({64, 16})->Args({1024, 16})->Args({4096, 16})->UseRealTime();
BENCHMARK(BM_RawAsioEcho)->Args({64, 1})->Args({1024, 1})->Args({64, 16})->Args({1024, 16})->Args({4096, 16})->UseRealTime();
