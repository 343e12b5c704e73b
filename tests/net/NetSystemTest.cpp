#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <asio.hpp>

#include <dirent.h>

#include "NetDriverHarness.h"
#include "net/CDefNetCryptDecoder.h"
#include "net/NetGlobal.h"

using namespace net_test;
using NetFrameWork::ENetConnectState;
using outpost_server::FaultMode;

namespace {

// The index the server's numbered payloads (group 4, sub 2) carry after group and sub.
uint32_t IndexOf(const Bytes& p) {
  return uint32_t{p[2]} | uint32_t{p[3]} << 8 | uint32_t{p[4]} << 16 | uint32_t{p[5]} << 24;
}

Bytes Echo(const Bytes& body) {
  Bytes p(2 + body.size());
  p[0] = 2;
  p[1] = 7;
  std::copy(body.begin(), body.end(), p.begin() + 2);
  return p;
}

TEST(NetSystem, PrivateAddressHandshakeAndTrafficBothWays) {
  auto server = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  auto handshakes = server->Handshakes();
  ASSERT_EQ(handshakes.size(), 1u);
  Bytes first = {0x14, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00};
  first.resize(20, 0);
  EXPECT_EQ(handshakes[0], first);
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::ConnectOK, ENetConnectState::CryptOK}));
  EXPECT_TRUE(d.net->IsConnected());
  EXPECT_TRUE(d.engine.Logged("====================Connect Server OK!"));

  for (size_t size : {size_t{1}, size_t{300}, size_t{65533}}) {
    Bytes body(size, static_cast<uint8_t>(size));
    Driver::Send(Echo(body));
    ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }));
    EXPECT_EQ(d.payloads.back(), Echo(body));
    EXPECT_EQ(server->Payloads().back(), Echo(body));  // the server deciphered it
    d.payloads.clear();
  }
}

// The server on the address "localhost" resolves to first, where a client given that name
// connects.
outpost_server::ServerOptions OnLocalhost() {
  asio::io_context io;
  auto first = *asio::ip::tcp::resolver(io).resolve("localhost", "1").begin();
  outpost_server::ServerOptions o;
  o.host = first.endpoint().address().to_string();
  return o;
}

// A host name always gets the default ciphers; so does every numeric public address, which a
// test cannot reach, so the name is the way to exercise them end to end.
TEST(NetSystem, HostNameGetsDefaultCiphersAndTheKeyGoesInTheRecord) {
  outpost_server::ServerOptions o = OnLocalhost();
  auto server = StartServer(o);
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port(), "localhost"));
  EXPECT_TRUE(d.engine.Logged("host:localhost,ip:" + o.host + ",t:"));
  Bytes record = server->Handshakes().at(0);
  EXPECT_EQ(record[5], 1);  // method: cipher
  EXPECT_EQ(record[7], 4);  // key length
  uint8_t key[4];
  d.net->Connection().GetPublicKey(key);
  EXPECT_EQ(Bytes(record.begin() + 8, record.begin() + 12), Bytes(key, key + 4));
  Driver::Send(Echo({1, 2, 3}));
  Driver::Send(Echo({4, 5, 6}));
  ASSERT_TRUE(d.StepUntil([&] { return d.payloads.size() == 2; }));
  EXPECT_EQ(d.payloads[0], Echo({1, 2, 3}));
  EXPECT_EQ(d.payloads[1], Echo({4, 5, 6}));
}

// Payloads queued in every frame, while an earlier send may still be in flight, leave in
// order and come back whole: the send pump neither stalls nor reorders, and both ciphers stay
// in step over every payload length, short and long.
TEST(NetSystem, PayloadsQueuedFrameAfterFrameComeBackInOrderThroughTheCiphers) {
  auto server = StartServer(OnLocalhost());
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port(), "localhost"));
  std::vector<Bytes> sent;
  for (int frame = 0; frame < 300; ++frame) {
    for (int i = 0; i < frame % 4; ++i) {
      Bytes body(static_cast<size_t>((frame * 97 + i * 31) % 5000));
      for (size_t j = 0; j < body.size(); ++j) body[j] = static_cast<uint8_t>(j * 13 + static_cast<size_t>(frame));
      sent.push_back(Echo(body));
      Driver::Send(sent.back());
    }
    d.engine.Step(1, 0.016);
  }
  ASSERT_TRUE(d.StepUntil([&] { return d.payloads.size() >= sent.size(); })) << d.payloads.size() << " of " << sent.size();
  EXPECT_TRUE(d.payloads == sent);
}

TEST(NetSystem, AReplyWithoutCipherMakesTheClientSendInTheClearButStillDecipher) {
  outpost_server::ServerOptions o = OnLocalhost();
  o.encrypt = false;  // method 2; the server decodes nothing
  auto server = StartServer(o);
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port(), "localhost"));
  Driver::Send(Echo({9, 8, 7}));
  ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }));
  EXPECT_EQ(server->Payloads().at(0), Echo({9, 8, 7}));  // arrived in the clear
  EXPECT_EQ(d.payloads[0], Echo({9, 8, 7}));            // the server enciphered, we deciphered
}

TEST(NetSystem, Ipv6Loopback) {
  outpost_server::ServerOptions o;
  o.host = "::1";
  std::unique_ptr<outpost_server::GameServer> server;
  try {
    server = StartServer(o);
  } catch (const std::exception&) {
    GTEST_SKIP() << "no IPv6 loop-back here";
  }
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port(), "::1"));
  Driver::Send(Echo({1}));
  ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }));
}

struct FaultCase {
  const char* name;
  FaultMode mode;
  std::vector<ENetConnectState> states;  // all the scripts see, in order
  size_t payloads;                       // delivered after the login
  const char* logged;
};

TEST(NetSystem, AgainstEveryFaultOfTheServer) {
  using S = ENetConnectState;
  const std::vector<FaultCase> cases = {
      {"wrong reply length", FaultMode::WrongReplyLength, {S::ConnectOK, S::OffseLine}, 0, "Connect() : recv() sys info return 21"},
      {"wrong version", FaultMode::WrongVersion, {S::ConnectOK, S::CryptOK}, 1, "对方Socket模块版本不匹配!"},
      {"wrong byte order", FaultMode::WrongByteOrder, {S::ConnectOK, S::CryptOK}, 1, "对方系统信息包错误（字节序）!:0"},
      {"no reply", FaultMode::NoReply, {S::ConnectOK}, 0, "Connect Success..."},
      {"1-byte writes", FaultMode::SplitWrites, {S::ConnectOK, S::CryptOK}, 1, "Receive First Packet:20"},
      {"merged frames", FaultMode::MergeFrames, {S::ConnectOK, S::CryptOK}, 51, "Receive First Packet:20"},
      {"close inside a frame", FaultMode::CloseMidFrame, {S::ConnectOK, S::CryptOK, S::OffseLine}, 2, "ReceiveDatas 网络中断:"},
      {"burst then close", FaultMode::BurstThenClose, {S::ConnectOK, S::CryptOK, S::OffseLine}, 202, "ERROR On Receive data:0"},
      {"reply first", FaultMode::ReplyFirst, {S::ConnectOK, S::CryptOK}, 1, "Receive First Packet:20"},
      {"reply's chLen 21", FaultMode::WrongRecordLength, {S::ConnectOK, S::CryptOK}, 1, "Receive First Packet:20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = StartServer(Fault(c.mode));
    Driver d;
    d.net->Connect("127.0.0.1", server->Port(), false);
    ASSERT_TRUE(d.StepUntil([&] { return d.states.size() >= 2 || (c.mode == FaultMode::NoReply && !server->Handshakes().empty()); }));
    if (d.Saw(S::CryptOK)) {
      Driver::Login("tester");
      d.StepUntil([&] { return d.payloads.size() >= c.payloads && d.states.size() >= c.states.size(); });
    }
    d.StepFor(0.3);  // and nothing more comes
    EXPECT_EQ(d.states, c.states);
    EXPECT_EQ(d.payloads.size(), c.payloads);
    EXPECT_TRUE(d.engine.Logged(c.logged)) << c.logged;
    if (c.states.back() == S::OffseLine) {
      EXPECT_FALSE(d.net->IsConnected());
      EXPECT_EQ(d.net->Connection().NetState(), S::None);
      // every payload came before the loss
      EXPECT_EQ(d.seen.back(), (Bytes{0xFF, static_cast<uint8_t>(S::OffseLine)}));
    }
  }
}

TEST(NetSystem, MergedAndBurstFramesArriveWholeAndInOrder) {
  for (FaultMode mode : {FaultMode::MergeFrames, FaultMode::BurstThenClose, FaultMode::SplitWrites}) {
    auto server = StartServer(Fault(mode));
    Driver d;
    ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
    Driver::Login("x");
    ASSERT_TRUE(d.StepUntil([&] { return d.payloads.size() >= (mode == FaultMode::SplitWrites ? 1u : 50u); }));
    d.StepFor(0.2);
    uint32_t expected = 0;
    for (const Bytes& p : d.payloads) {
      if (p[0] != 4) continue;
      ASSERT_EQ(p.size(), 6u);
      EXPECT_EQ(IndexOf(p), expected++);
    }
    if (mode == FaultMode::BurstThenClose) {
      EXPECT_EQ(expected, 200u);
      EXPECT_EQ(d.payloads.back()[0], 1);  // the kick came last, before the loss
    }
  }
}

// Against a server that stops reading, what waits to be sent stays within its bound: the
// payload that would pass it is refused with an error to its sender, nothing of it is queued,
// and the connection stays up.
TEST(NetSystem, AServerThatStopsReadingCostsBoundedMemoryAndRefusesThePayloadPastTheBound) {
  auto server = StartServer(Fault(FaultMode::StopReading));
  Driver d;
  NetFrameWork::NetSettings settings;
  settings.max_send_wait_bytes = 1 << 20;
  d.net->SetSettings(settings);
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  Driver::Login("x");
  Bytes big(60000, 0x5A);
  big[0] = 2;
  int sent = 0;
  bool refused = false;
  ASSERT_TRUE(d.StepUntil(
      [&] {
        for (int i = 0; i < 8 && !refused; ++i) {
          try {
            Driver::Send(big);
            ++sent;
          } catch (const std::length_error&) {
            refused = true;
          }
        }
        return refused;
      },
      60))
      << sent << " payloads queued";
  NetFrameWork::NetPacketMessage* sender = d.net->Sender();
  EXPECT_LE(sender->PendingBytes() - sender->RingDataSize(), settings.max_send_wait_bytes);
  const int64_t pending = sender->PendingBytes();
  d.StepFor(0.1);
  EXPECT_TRUE(d.engine.Logged("AddWaitPacket error!"));
  EXPECT_LE(sender->PendingBytes(), pending);  // nothing of the refused one went in
  EXPECT_FALSE(d.Saw(ENetConnectState::OffseLine));
  EXPECT_TRUE(d.net->IsConnected());
}

// Far more small messages in one frame than the send ring holds all reach the server and come
// back in order; the socket starts taking them as soon as the ring is full, before the frame's
// own send.
TEST(NetSystem, ThousandsOfSmallMessagesInOneFrameAllArriveInOrder) {
  auto server = StartServer(OnLocalhost());
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port(), "localhost"));
  std::vector<Bytes> sent;
  for (uint32_t i = 0; i < 3000; ++i) {
    Bytes body(100);
    for (size_t j = 0; j < body.size(); ++j) body[j] = static_cast<uint8_t>(i + j);
    sent.push_back(Echo(body));
    Driver::Send(sent.back());
  }
  // No frame has run since: the bytes the server has are what the full ring's send took.
  for (int i = 0; i < 2000 && server->BytesReceived() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GT(server->BytesReceived(), 0u);
  ASSERT_TRUE(d.StepUntil([&] { return d.payloads.size() >= sent.size() || d.Saw(ENetConnectState::OffseLine); }));
  EXPECT_FALSE(d.Saw(ENetConnectState::OffseLine));
  EXPECT_TRUE(d.payloads == sent) << d.payloads.size() << " of " << sent.size();
}

// A server that sends without end while no frame runs: the client stops reading at its bound,
// so TCP holds the server back, and memory stays bounded; as frames drain the bytes, reading
// goes on, and every payload arrives, in order, on a healthy connection.
TEST(NetSystem, AFloodingServerIsSlowedByTcpNotDisconnected) {
  auto server = StartServer(Fault(FaultMode::Flood));
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  Driver::Login("x");
  d.engine.Step(1, 0.016);  // sends the login; the flood starts
  NetFrameWork::NetPacketMessage* receiver = d.net->Receiver();
  const int64_t bound = 65539 + NetFrameWork::NetPacketMessage::c_ReceiveWaitBytes + 65535;
  for (int i = 0; i < 5000 && receiver->PendingBytes() < NetFrameWork::NetPacketMessage::c_ReceiveWaitBytes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(receiver->PendingBytes(), NetFrameWork::NetPacketMessage::c_ReceiveWaitBytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a long frame
  EXPECT_LE(receiver->PendingBytes(), bound);
  uint32_t expected = 0;
  bool inOrder = true;
  ASSERT_TRUE(d.StepUntil([&] {
    for (const Bytes& p : d.payloads) {
      if (p.size() != 1000 || p[0] != 4 || p[1] != 2) continue;
      inOrder = inOrder && IndexOf(p) == expected++;
    }
    d.payloads.clear();
    EXPECT_LE(receiver->PendingBytes(), bound);
    return expected >= 5000 || d.Saw(ENetConnectState::OffseLine);
  }));
  EXPECT_TRUE(inOrder);
  EXPECT_FALSE(d.Saw(ENetConnectState::OffseLine));
  EXPECT_FALSE(d.engine.Logged("AddWaitPacket error!"));
  EXPECT_TRUE(d.net->IsConnected());
}

TEST(NetSystem, APayloadThatArrivedBeforeTheServerClosedIsDeliveredFirst) {
  auto server = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  ASSERT_TRUE(NetInterface::BeginSend());
  NetInterface::WriteUByte(1);
  NetInterface::WriteUByte(3);
  NetInterface::WriteString("cheating");
  NetInterface::EndSend();
  ASSERT_TRUE(d.StepUntil([&] { return d.Saw(ENetConnectState::OffseLine); }));
  ASSERT_GE(d.seen.size(), 2u);
  Bytes kicked = d.seen[d.seen.size() - 2];
  EXPECT_EQ(std::string(kicked.begin() + 2, kicked.end() - 1), "kicked: cheating");
  EXPECT_EQ(d.Count(ENetConnectState::OffseLine), 1u);
  // After the loss no pump runs and nothing else comes.
  d.StepFor(0.1);
  EXPECT_EQ(d.seen.back(), (Bytes{0xFF, static_cast<uint8_t>(ENetConnectState::OffseLine)}));
}

TEST(NetSystem, ConnectFailureGivesOneConnectErrorAndNone) {
  uint16_t port;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    port = a.local_endpoint().port();
  }  // nothing listens there now
  Driver d;
  d.net->Connect("127.0.0.1", port, false);
  ASSERT_TRUE(d.StepUntil([&] { return !d.states.empty(); }));
  d.StepFor(0.1);
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::ConnectError}));
  EXPECT_EQ(d.net->Connection().NetState(), ENetConnectState::None);
  EXPECT_TRUE(d.engine.Logged("AsyncConnectLoginCallback error:"));
  EXPECT_TRUE(d.engine.Logged("Connect Login Server error"));
}

TEST(NetSystem, AFailedLookUpIsDeliveredAndStartsNoAttempt) {
  auto server = StartServer();
  Driver d;
  d.net->Connect("a..b", server->Port(), false);  // refused by the resolver itself
  ASSERT_TRUE(d.StepUntil([&] { return !d.states.empty(); }));
  d.StepFor(0.1);
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::DnsError}));
  EXPECT_EQ(d.net->Connection().NetState(), ENetConnectState::None);
  EXPECT_TRUE(d.engine.Logged("Dns.GetHostEntry(ipAddress) error:"));
  EXPECT_EQ(server->AcceptedCount(), 0u);
}

TEST(NetSystem, ClosingFromTheScriptsGivesNoEvent) {
  auto server = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  d.net->CloseConnect();
  d.StepFor(0.2);
  EXPECT_EQ(d.states.size(), 2u);
  EXPECT_FALSE(d.net->IsConnected());
  EXPECT_EQ(d.net->Connection().NetState(), ENetConnectState::None);
  EXPECT_TRUE(d.StepUntil([&] { return server->ClientCount() == 0; }));
}

TEST(NetSystem, ANewConnectIgnoresEverythingOfTheEarlierOne) {
  auto a = StartServer();
  auto b = StartServer();
  Driver d;
  d.net->Connect("127.0.0.1", a->Port(), false);
  // Let a's connect complete on the socket thread, without a frame to deliver its event: the
  // new Connect must drop it. (Waiting on the server is waiting for I/O, not for the loop.)
  for (int i = 0; i < 2000 && a->AcceptedCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(a->AcceptedCount(), 1u);
  d.net->Connect("127.0.0.1", b->Port(), false);  // before a's connect has been seen
  ASSERT_TRUE(d.StepUntil([&] { return d.Saw(ENetConnectState::CryptOK); }));
  d.StepFor(0.2);
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::ConnectOK, ENetConnectState::CryptOK}));
  EXPECT_EQ(b->Handshakes().size(), 1u);
  EXPECT_LE(a->Handshakes().size(), 1u);  // the record goes out as a connection completes
  Driver::Send(Echo({5}));
  ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }));
  EXPECT_EQ(b->Payloads().size(), 1u);
  EXPECT_TRUE(a->Payloads().empty());
}

// A server that answers the moment it accepts, before the client's record has arrived: the
// reply is still read as the handshake, however late the client's frame sees the connection.
TEST(NetSystem, AReplyThatArrivesBeforeTheFrameSeesTheConnectionIsTheHandshake) {
  auto server = StartServer(Fault(FaultMode::ReplyFirst));
  Driver d;
  d.net->Connect("127.0.0.1", server->Port(), false);
  for (int i = 0; i < 2000 && server->Handshakes().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the reply is in by now
  ASSERT_TRUE(d.StepUntil([&] { return d.Saw(ENetConnectState::CryptOK) || d.Saw(ENetConnectState::OffseLine); }, 5));
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::ConnectOK, ENetConnectState::CryptOK}));
  Driver::Login("early");
  ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }, 5));
  EXPECT_EQ(d.payloads[0][0], 1);
  EXPECT_EQ(d.payloads[0][1], 2);
}

TEST(NetSystem, AHandshakeWithoutAReplyEndsAfterTheTimeOut) {
  auto server = StartServer(Fault(FaultMode::NoReply));
  Driver d;
  NetFrameWork::NetSettings settings;
  settings.handshake_timeout_seconds = 0.2;
  d.net->SetSettings(settings);
  d.net->Connect("127.0.0.1", server->Port(), false);
  ASSERT_TRUE(d.StepUntil([&] { return d.Saw(ENetConnectState::OffseLine); }, 5));
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::ConnectOK, ENetConnectState::OffseLine}));
  // Logged on the socket thread: it reaches the log in a frame of its own.
  EXPECT_TRUE(d.StepUntil([&] { return d.engine.Logged("Connect() : no sys info reply within 0.2 s"); }, 2));
  EXPECT_FALSE(d.net->IsConnected());
  EXPECT_EQ(d.net->Connection().NetState(), ENetConnectState::None);
  EXPECT_TRUE(d.StepUntil([&] { return server->ClientCount() == 0; }));
}

// A reply whose chLen field is not 20 is the server's business: the next record still says 20
// and the next 20-byte reply is still a reply.
TEST(NetSystem, AReplysChLenIsNotCarriedIntoTheNextHandshake) {
  auto odd = StartServer(Fault(FaultMode::WrongRecordLength));
  auto good = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(odd->Port()));
  d.states.clear();
  ASSERT_TRUE(d.ConnectAndHandshake(good->Port()));
  ASSERT_TRUE(d.ConnectAndHandshake(good->Port()));
  for (const Bytes& record : good->Handshakes()) EXPECT_EQ(record.at(0), 20);
}

// The state handler runs with no lock held, so one that takes long (a slow script) does not
// hold up the socket thread: the server's pushes keep arriving meanwhile.
TEST(NetSystem, ASlowStateHandlerDoesNotStallReception) {
  UseTestCipher();
  outpost_server::ServerOptions o;
  o.pushSeconds = 0.02;
  auto server = std::make_unique<outpost_server::GameServer>(o);
  server->Start();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  Driver::Login("slow");
  ASSERT_TRUE(d.StepUntil([&] { return !d.payloads.empty(); }));  // logged in: pushes come
  int64_t before = -1, after = -1;
  d.net->SetNetStateEvent([&](ENetConnectState) {
    before = d.net->Receiver()->PendingBytes();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    after = d.net->Receiver()->PendingBytes();
  });
  d.net->Connection().AddNetEvent(static_cast<int32_t>(ENetConnectState::Close));
  d.engine.Step(1, 0.016);
  ASSERT_GE(before, 0);
  EXPECT_GT(after, before);
}

TEST(NetSystem, ASecondConnectionRepeatsFieldsOfThePreviousReply) {
  auto server = StartServer(Fault(FaultMode::WrongVersion));
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  d.states.clear();
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  auto records = server->Handshakes();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][1], 2);
  EXPECT_EQ(records[1][1], 3);  // chVerMain of the last reply
}

TEST(NetSystem, WithoutNetworkTheAttemptGoesOnAfterNotReachable) {
  auto server = StartServer();
  Driver d;
  d.net->Connection().SetReachability([] { return NetFrameWork::NetworkReachability::NotReachable; });
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  EXPECT_EQ(d.states, (std::vector<ENetConnectState>{ENetConnectState::NotReachable, ENetConnectState::ConnectOK,
                                                      ENetConnectState::CryptOK}));
  EXPECT_TRUE(d.engine.Logged("无法连接网络,请检查是否打开网络连接"));
}

TEST(NetSystem, DisablingTheDriverClosesTheConnection) {
  auto server = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  d.net->SetEnabled(false);
  EXPECT_FALSE(d.net->IsConnected());
  EXPECT_TRUE(d.StepUntil([&] { return server->ClientCount() == 0; }));
}

size_t OpenFiles() {
  size_t n = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++n;
    closedir(dir);
  }
  return n;
}

TEST(NetSystem, AThousandConnectCloseCyclesLeakNothing) {
  auto server = StartServer();
  Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server->Port()));
  d.net->CloseConnect();
  d.StepFor(0.05);
  size_t files = OpenFiles();
  for (int i = 0; i < 1000; ++i) {
    d.states.clear();
    d.net->Connect("127.0.0.1", server->Port(), false);
    if (i % 2 == 0) {
      ASSERT_TRUE(d.StepUntil([&] { return d.Saw(ENetConnectState::ConnectOK); })) << i;
    }
    d.net->CloseConnect();
  }
  ASSERT_TRUE(d.StepUntil([&] { return server->ClientCount() == 0; }));
  // A leak would keep hundreds of sockets; the slack is for a sanitizer's own files.
  EXPECT_TRUE(d.StepUntil([&] { return OpenFiles() <= files + 2; }, 5)) << OpenFiles() << " open, " << files << " before";
}

TEST(NetSystem, RecordedDataGoesThroughThePayloadHandler) {
  Driver d;
  d.net->RecieveLocalData({0, 0, 0, 0, 7, 8});
  ASSERT_EQ(d.payloads.size(), 1u);
  EXPECT_EQ(d.payloads[0], (Bytes{7, 8}));
  EXPECT_THROW(d.net->RecieveLocalData({1, 2}), std::exception);  // no table offset
}

TEST(NetSystem, NetGlobalInitMakesAndInitialisesTheDriver) {
  UseTestCipher();
  testing_support::TestEngine engine;
  NetFrameWork::NetGlobal::Init([&](std::string_view type) -> engine::Component* {
    EXPECT_EQ(type, "NetSystem");
    return &engine->scene().CreateObject("Net").AddComponent<NetFrameWork::NetSystem>();
  });
  ASSERT_NE(NetFrameWork::NetSystem::Instance(), nullptr);
  EXPECT_NE(NetFrameWork::NetSystem::Instance()->Sender(), nullptr);
  EXPECT_THROW(NetFrameWork::NetGlobal::Init([](std::string_view) -> engine::Component* { return nullptr; }), std::runtime_error);
  EXPECT_EQ(NetFrameWork::NetSystem::Instance(), nullptr);
}

}  // namespace
