#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "NetTestSettings.h"
#include "net/NetInterface.h"
#include "net/NetSystem.h"
#include "support/TestEngine.h"

namespace net_test {

using Bytes = std::vector<uint8_t>;
using NetFrameWork::ENetConnectState;

// A driver on a test engine, with the scripts' two handlers recording what reaches them in
// one list, in order: state events as {0xFF, state}, payloads as their bytes.
class Driver {
 public:
  Driver() {
    UseTestCipher();
    net = &engine->scene().CreateObject("NetSystem").AddComponent<NetFrameWork::NetSystem>();
    engine.Step();  // Start: packet layers made, Instance set
    net->SetNetStateEvent([this](ENetConnectState s) {
      states.push_back(s);
      seen.push_back({0xFF, static_cast<uint8_t>(s)});
    });
    net->SetReceiveData([this](ISerializer& sr) {
      Bytes p(static_cast<size_t>(sr.Length() - sr.Position()));
      sr.Serialize(std::span<uint8_t>(p), 0, static_cast<int32_t>(p.size()));
      payloads.push_back(p);
      seen.push_back(p);
    });
  }

  // Steps frames until the condition holds; false after `seconds` of real time. The socket
  // thread works meanwhile; nothing sleeps.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step(1, 0.016);
      std::this_thread::yield();
    }
    return true;
  }
  // Steps for a while of real time, whatever happens (to see that nothing more comes).
  void StepFor(double seconds) {
    StepUntil([] { return false; }, seconds);
  }
  bool Saw(ENetConnectState s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
  size_t Count(ENetConnectState s) const { return static_cast<size_t>(std::count(states.begin(), states.end(), s)); }

  static void Send(const Bytes& payload) {
    ASSERT_TRUE(NetInterface::BeginSend());
    NetInterface::WriteBytes(payload, 0, static_cast<int32_t>(payload.size()));
    NetInterface::EndSend();
  }
  // group 1 sub 1 name: the demo protocol's login.
  static void Login(const std::string& name) {
    ASSERT_TRUE(NetInterface::BeginSend());
    NetInterface::WriteUByte(1);
    NetInterface::WriteUByte(1);
    NetInterface::WriteString(name);
    NetInterface::EndSend();
  }

  bool ConnectAndHandshake(uint16_t port, const std::string& host = "127.0.0.1") {
    net->Connect(host, port, false);
    return StepUntil([this] { return Saw(ENetConnectState::CryptOK) || Saw(ENetConnectState::OffseLine); }) &&
           Saw(ENetConnectState::CryptOK);
  }

  testing_support::TestEngine engine;
  NetFrameWork::NetSystem* net = nullptr;
  std::vector<ENetConnectState> states;
  std::vector<Bytes> payloads;
  std::vector<Bytes> seen;
};

inline std::unique_ptr<outpost_server::GameServer> StartServer(outpost_server::ServerOptions options = {}) {
  if (options.cipher == nullptr) options.cipher = TestCipher();
  options.pushSeconds = 0;
  auto server = std::make_unique<outpost_server::GameServer>(options);
  server->Start();
  return server;
}

inline outpost_server::ServerOptions Fault(outpost_server::FaultMode mode) {
  outpost_server::ServerOptions o;
  o.fault = mode;
  return o;
}

}  // namespace net_test
