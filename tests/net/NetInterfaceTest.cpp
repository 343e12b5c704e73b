/*
 * Checks the static message interface that scripts use, byte for byte. Writers run between
 * BeginSend and EndSend, which queues one frame on the sending packet layer, and the tests drain
 * that queue to compare it. Readers take their fields from the message last cut by the receiving
 * layer. The callbacks for groups, state events and voice files are kept by the shared
 * NetInterface instance, so tests that set them also remove them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/NetInterface.h"
#include "net/NetPacketMessage.h"
#include "support/TestEngine.h"

using NetFrameWork::NetPacketMessage;

namespace {

using Bytes = std::vector<uint8_t>;

// A pair of packet layers without ciphers: what is queued is the payload as written.
class Interface : public ::testing::Test {
 protected:
  // Reading empties the queue, so each call returns just the frames ended since the previous one,
  // with their two length bytes in front.
  Bytes Queued() {
    Bytes all, chunk(65535);
    for (int32_t n; (n = send.ReadSendData(chunk)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + n);
    return all;
  }
  // Makes `payload` the current incoming message.
  void Receive(const Bytes& payload) {
    // The length goes low byte first and counts the payload alone: {5, 1} becomes {2, 0, 5, 1},
    // followed by the empty frame.
    Bytes frame = {static_cast<uint8_t>(payload.size() & 0xFF), static_cast<uint8_t>(payload.size() >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.insert(frame.end(), {0, 0});  // an empty frame behind, so even a short one is cut
    // The empty frame of an earlier call is still buffered. Left there, it would be read first and
    // ReadPacket would return null.
    receive.ClearBuffer();
    receive.ReceiveData(frame.data(), static_cast<int32_t>(frame.size()));
    ASSERT_NE(receive.ReadPacket(), nullptr);
  }
  testing_support::TestEngine engine;
  // A new packet layer becomes the one that NetPacketMessage::Send() or Receive() returns, the
  // last argument choosing the side. That is how the static calls reach these two members. Another
  // sending layer made inside a test would take this one's place.
  NetPacketMessage send{65535, 65535, true};
  NetPacketMessage receive{65535, 65535, false};
};

TEST_F(Interface, MessagesAreFramedAsTheScriptsWroteThem) {
  NetInterface::SendNetMessage(3, 9, nullptr);
  EXPECT_EQ(Queued(), (Bytes{2, 0, 3, 9}));
  ASSERT_TRUE(NetInterface::BeginSend());
  NetInterface::WriteUByte(3);
  NetInterface::WriteUByte(9);
  NetInterface::WriteString("ab");
  NetInterface::EndSend();
  EXPECT_EQ(Queued(), (Bytes{5, 0, 3, 9, 0x61, 0x62, 0}));
}

TEST_F(Interface, FieldWriters) {
  struct Case {
    const char* what;
    std::function<void()> write;
    Bytes bytes;
  };
  // Fixed-width fields keep their width whatever the input: text is padded with zeros or cut
  // without a terminator, and an account that does not parse becomes eight zero bytes. Numbers go
  // low byte first, so account 12345, which is 0x3039, starts with 0x39, 0x30.
  const std::vector<Case> cases = {
      {"char array padded", [] { NetInterface::WriteCharArray("abc", 5); }, {0x61, 0x62, 0x63, 0, 0}},
      {"char array cut", [] { NetInterface::WriteCharArray("abcdef", 4); }, {0x61, 0x62, 0x63, 0x64}},
      {"account", [] { NetInterface::WriteLoginAccount("12345"); }, {0x39, 0x30, 0, 0, 0, 0, 0, 0}},
      {"account with blanks", [] { NetInterface::WriteLoginAccount(" 7 "); }, {7, 0, 0, 0, 0, 0, 0, 0}},
      {"not an account", [] { NetInterface::WriteLoginAccount("x1"); }, Bytes(8, 0)},
      {"negative account", [] { NetInterface::WriteLoginAccount("-1"); }, Bytes(8, 0)},
      {"signed byte", [] { NetInterface::WriteByte(-1); }, {0xFF}},
      {"long", [] { NetInterface::WriteLong(-2); }, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"bytes from an index", [] { NetInterface::WriteBytes({1, 2, 3, 4}, 1, 2); }, {2, 3}},
      {"bool", [] { NetInterface::WriteBool(true); }, {1}},
      {"double", [] { NetInterface::WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"loose value", [] { NetInterface::WriteData(int64_t{3}); }, {3, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(NetInterface::BeginSend());
    c.write();
    NetInterface::EndSend();
    Bytes expected(2 + c.bytes.size(), 0);
    // One length byte is enough here, as no payload in the table is longer than 8 bytes.
    expected[0] = static_cast<uint8_t>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 2);
    EXPECT_EQ(Queued(), expected);
  }
  // A message is open, so the exceptions come from the arguments. In the last call, index 1 plus
  // count 2 reaches past the two bytes given.
  ASSERT_TRUE(NetInterface::BeginSend());
  EXPECT_THROW(NetInterface::WriteCharArray("a", 256), std::exception);
  EXPECT_THROW(NetInterface::WriteString(std::string(1025, 'x')), std::exception);
  EXPECT_THROW(NetInterface::WriteBytes({1, 2}, 1, 2), std::exception);
}

TEST_F(Interface, AnOverflowingValueFailsAndNothingIsQueued) {
  // 2147483648 is one more than an int32_t can hold. It follows a value that fits, so this also
  // shows that no partial frame is left behind.
  std::vector<NetValue> values = {int32_t{1}, uint32_t{2147483648u}};
  EXPECT_THROW(NetInterface::SendNetMessage(1, 2, &values), SerializerError);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(Interface, FieldReaders) {
  // The fields take 1 byte (read twice, signed and unsigned, from two 0xFF), 8 for the account, 2
  // for "a" with its terminator and 4 for the char array. That leaves only the 9 of the 17 bytes
  // for ReadBytes.
  Receive({0xFF, 0xFF, 0x39, 0x30, 0, 0, 0, 0, 0, 0, 0x61, 0, 0x62, 0x63, 0, 0, 9});
  EXPECT_EQ(NetInterface::GetLength(), 17);
  EXPECT_EQ(NetInterface::ReadByte(), -1);
  EXPECT_EQ(NetInterface::ReadUByte(), 255);
  EXPECT_EQ(NetInterface::ReadLoginAccount(), 12345u);
  EXPECT_EQ(NetInterface::GetPosion(), 10);
  EXPECT_EQ(NetInterface::ReadString(), "a");
  EXPECT_EQ(NetInterface::ReadCharArray(4), "bc");
  EXPECT_FALSE(NetInterface::IsReceiveEnd());
  EXPECT_EQ(NetInterface::ReadBytes(3), (Bytes{9, 0, 0}));  // missing bytes stay 0
  EXPECT_TRUE(NetInterface::IsReceiveEnd());
  EXPECT_THROW(NetInterface::ReadInt(), std::exception);
  EXPECT_THROW(NetInterface::ReadBytes(-1), std::exception);
  EXPECT_EQ(NetInterface::ReadBytes(65535), Bytes(65535, 0));
  // A length no message can have is refused before anything is allocated for it.
  EXPECT_THROW(NetInterface::ReadBytes(65536), std::invalid_argument);
  EXPECT_THROW(NetInterface::ReadBytes(200000000), std::invalid_argument);
}

TEST_F(Interface, MessagesGoToTheCallbackOfTheirGroup) {
  NetInterface& net = NetInterface::Instance();
  std::vector<std::string> calls;
  net.RegisterNetMessage(5, [&](uint8_t g) { calls.push_back("first " + std::to_string(g)); });
  // Replaces the first callback of group 5. The group byte has been read before the call, so the
  // callback's own first read yields the sub number.
  net.RegisterNetMessage(5, [&](uint8_t g) {
    calls.push_back("second " + std::to_string(g) + " sub " + std::to_string(NetInterface::ReadUByte()));
  });
  Receive({5, 1});
  net.NotifyNetMessage(receive.Serializer());
  Receive({6, 1});
  size_t logged = engine.messages().size();
  net.NotifyNetMessage(receive.Serializer());  // no callback: nothing, not even a log line
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"second 5 sub 1"}));
  EXPECT_EQ(engine.messages().size(), logged);
  // The callback refers to the local list, so it must not outlive this test.
  net.UnregisterNetMessage(5);
  Receive({5, 1});
  net.NotifyNetMessage(receive.Serializer());
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Interface, StateEventsGoToEveryListenerInOrder) {
  NetInterface& net = NetInterface::Instance();
  std::vector<int> calls;
  int a = 0, b = 0;
  net.RegisterStateEvent([&](NetFrameWork::ENetConnectState) { calls.push_back(1); }, &a);
  net.RegisterStateEvent([&](NetFrameWork::ENetConnectState) { calls.push_back(2); }, &b);
  net.RegisterStateEvent([&](NetFrameWork::ENetConnectState) { calls.push_back(1); }, &a);
  net.OnNetStateEvent(NetFrameWork::ENetConnectState::ConnectOK);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  // Removing the first entry of &a turns 1, 2, 1 into 2, 1; removing the last would give 1, 2. The
  // other entry of &a needs its own call further down.
  net.UnregisterStateEvent(&a);  // the first occurrence only
  calls.clear();
  net.OnNetStateEvent(NetFrameWork::ENetConnectState::ConnectOK);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  net.UnregisterStateEvent(&a);
  net.UnregisterStateEvent(&b);
}

TEST_F(Interface, VoiceClipsGoThroughTheFileStore) {
  NetInterface& net = NetInterface::Instance();
  Bytes stored;
  net.SetVoiceFiles([&](std::span<const uint8_t> b) { stored.assign(b.begin(), b.end()); return std::string("voice_file_1.mp3"); },
                    [](const std::string& path) -> std::optional<Bytes> {
                      if (path == "clip") return Bytes{7, 7, 7};
                      return std::nullopt;
                    });
  ASSERT_TRUE(NetInterface::BeginSend());
  // Kind 1 writes the bare bytes of the clip, with no length or terminator, and kind 0 writes the
  // text as a string: 3 + 5 = 8 bytes. The missing clip throws but adds nothing, so the message
  // can still be ended.
  NetInterface::WriteRecordClipData(1, "clip");
  NetInterface::WriteRecordClipData(0, "name");
  EXPECT_THROW(NetInterface::WriteRecordClipData(1, "missing"), std::exception);
  NetInterface::EndSend();
  EXPECT_EQ(Queued(), (Bytes{8, 0, 7, 7, 7, 0x6E, 0x61, 0x6D, 0x65, 0}));
  engine.Step();
  EXPECT_TRUE(engine.Logged("record data length=3"));
  Receive({0x61, 0, 1, 2, 3});
  EXPECT_EQ(NetInterface::ReadRecordClipData(0), "a");
  // With no length on the wire, a clip takes all the bytes left, so it has to be the last field.
  EXPECT_EQ(NetInterface::ReadRecordClipData(1), "voice_file_1.mp3");
  EXPECT_EQ(stored, (Bytes{1, 2, 3}));
  // Removes the functions that refer to local data; the next test relies on real files instead.
  net.SetVoiceFiles(nullptr, nullptr);
}

TEST_F(Interface, VoiceClipsAreFilesOfTheDataArea) {
  Receive({9, 8, 7});
  std::string path = NetInterface::ReadRecordClipData(1);
  EXPECT_NE(path.find("voice_file_"), std::string::npos) << path;
  // The clip has no zero byte because the expected string, built from a literal, would end there.
  EXPECT_EQ(testing_support::ReadFile(path), std::string("\x09\x08\x07"));
  ASSERT_TRUE(NetInterface::BeginSend());
  NetInterface::WriteRecordClipData(1, path);
  NetInterface::EndSend();
  EXPECT_EQ(Queued(), (Bytes{3, 0, 9, 8, 7}));
}

}  // namespace
