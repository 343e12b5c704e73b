/*
 * Checks how a connection object sorts addresses, picks its cipher and hands out state events,
 * without connecting anywhere. SetAddress settles the kind of address and the cipher, which
 * IsInnerIP and GetPublicKey then report. SetNetState and AddNetEvent fill a queue, and Update
 * passes one event per call to the handler. The last test packs the system info record into raw
 * bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetTestSettings.h"
#include "net/NetConnect.h"
#include "net/NetPacketMessage.h"
#include "net/STPkgSysInfo.h"
#include "support/TestEngine.h"

using NetFrameWork::ENetConnectState;
using NetFrameWork::NetConnect;

namespace {

TEST(NetConnect, PrivateAndLoopBackRanges) {
  testing_support::TestEngine engine;
  net_test::UseTestCipher();
  struct Case {
    const char* address;
    bool inner;
  };
  const std::vector<Case> cases = {
      {"10.1.2.3", true},       {"127.0.0.1", true},     {"172.16.0.1", true},   {"172.31.255.255", true},
      {"192.168.0.1", true},    {"172.15.0.1", false},   {"172.32.0.1", false},  {"192.169.0.1", false},
      {"11.0.0.1", false},      {"::1", true},           {"fd00::5", true},      {"fe80::1", true},
      {"::ffff:10.0.0.1", true}, {"2001:db8::1", false}, {"::ffff:8.8.8.8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    NetConnect connect;
    connect.SetAddress(c.address, 1, false);  // no attempt: nothing is sent anywhere
    EXPECT_EQ(connect.IsInnerIP(), c.inner);
    uint8_t key[4] = {};
    // Private addresses get the null cipher, which offers no key; public ones the default.
    EXPECT_EQ(connect.GetPublicKey(key), c.inner ? 0 : 4);
    EXPECT_EQ(engine.Logged(std::string("directly ip:") + c.address), !c.inner);
  }
}

TEST(NetConnect, ForcingNoCipherAppliesToNumericAddressesOnly) {
  testing_support::TestEngine engine;
  net_test::UseTestCipher();
  NetConnect numeric, named;
  numeric.SetAddress("11.0.0.1", 1, true);
  named.SetAddress("localhost", 1, true);
  uint8_t key[4];
  EXPECT_EQ(numeric.GetPublicKey(key), 0);
  EXPECT_EQ(named.GetPublicKey(key), 4);
  EXPECT_FALSE(engine.Logged("directly ip:"));
}

TEST(NetConnect, StateEventsReachTheHandlerOnePerFrameOldestFirst) {
  NetConnect connect;
  std::vector<ENetConnectState> seen;
  connect.SetNetStateEvent([&](ENetConnectState s) { seen.push_back(s); });
  connect.SetNetState(ENetConnectState::NotReachable);
  connect.SetNetState(ENetConnectState::NotReachable);  // the stored state: nothing queued
  connect.SetNetState(ENetConnectState::ConnectError);
  // AddNetEvent queues without storing, so NetState stays ConnectError while CryptOK waits as the
  // third event.
  connect.AddNetEvent(static_cast<int32_t>(ENetConnectState::CryptOK));
  EXPECT_EQ(connect.PendingEvents(), 3u);
  EXPECT_EQ(connect.NetState(), ENetConnectState::ConnectError);
  connect.Update();
  EXPECT_EQ(seen, (std::vector<ENetConnectState>{ENetConnectState::NotReachable}));
  connect.Update();
  connect.Update();
  // Three events were queued, so this fourth call finds none and must leave the handler alone.
  connect.Update();
  EXPECT_EQ(seen, (std::vector<ENetConnectState>{ENetConnectState::NotReachable, ENetConnectState::ConnectError,
                                                 ENetConnectState::CryptOK}));
}

TEST(NetConnect, AHandlerMayQueueAndClearEventsWhileItIsCalled) {
  NetConnect connect;
  std::vector<ENetConnectState> seen;
  connect.SetNetStateEvent([&](ENetConnectState s) {
    seen.push_back(s);
    if (s == ENetConnectState::ConnectOK) {
      // Drops the waiting OffseLine. ConnectOK has to be off the queue before the handler runs:
      // removing the front entry after the call would take the CryptOK added below instead, and it
      // would never arrive.
      connect.ClearNetEvent();
      connect.AddNetEvent(static_cast<int32_t>(ENetConnectState::CryptOK));
    }
  });
  connect.SetNetState(ENetConnectState::ConnectOK);
  connect.SetNetState(ENetConnectState::OffseLine);
  connect.Update();
  connect.Update();
  connect.Update();
  EXPECT_EQ(seen, (std::vector<ENetConnectState>{ENetConnectState::ConnectOK, ENetConnectState::CryptOK}));
}

TEST(NetConnect, WithoutAnAddressNothingStarts) {
  testing_support::TestEngine engine;
  NetConnect connect;
  connect.StartConnect();
  engine.Step();
  EXPECT_TRUE(engine.Logged("Connect Login Server Error,Socket error code AddressNotAvailable"));
  EXPECT_EQ(connect.NetState(), ENetConnectState::None);
  EXPECT_EQ(connect.PendingEvents(), 0u);
}

}  // namespace

namespace {

TEST(STPkgSysInfo, TheRecordIsTwentyBytesInWireOrder) {
  testing_support::TestEngine engine;
  NetFrameWork::NetPacketMessage send(64, 64, true);
  NetFrameWork::STPkgSysInfo info;
  info.chCryptKeyLen = 4;
  info.chCryptKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The 0xEE fill makes a byte that the packing skips show up. Eight bytes, from the length 20 to
  // the key length 4, precede the key array, which counts with all its 12 bytes although the key
  // length is 4: 8 + 12 = 20.
  std::vector<uint8_t> out(32, 0xEE);
  ASSERT_EQ(send.PackToByteDatas(info, out), 20);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 12), (std::vector<uint8_t>{20, 2, 0, 1, 0, 1, 0, 4, 1, 2, 3, 4}));
  EXPECT_FALSE(send.HasSendData());
  info.Zero();
  EXPECT_EQ(info.chLen, 0);
  EXPECT_EQ(info.chCryptKeyLen, 4);  // kept
  EXPECT_EQ(info.chCryptKey[11], 0);
  info.chDefEncryptMethod = 2;
  info.TraceMe();
  engine.Step();
  for (const char* line : {"chLen=0", "chVerMain=0", "chVerSub=0", "chByteOrder=0", "chDefCompressMethod=0", "chDefEncryptMethod=2"}) {
    EXPECT_TRUE(engine.Logged(line)) << line;
  }
}

}  // namespace
