#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NetTestSettings.h"
#include "net/CDefNetCryptDecoder.h"
#include "net/CDefNetCryptEncoder.h"
#include "net/NetPacketMessage.h"
#include "support/TestEngine.h"

using namespace NetFrameWork;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int32_t kRing = 65535;
constexpr int32_t kPacket = 1 << 17;

// The bytes the send side has queued for the socket, all of them.
Bytes Drain(NetPacketMessage& send) {
  Bytes all, chunk(65535);
  for (int32_t n; (n = send.ReadSendData(chunk)) > 0;) all.insert(all.end(), chunk.begin(), chunk.begin() + n);
  return all;
}

// The payloads cut from the receive side, as long as it yields any.
std::vector<Bytes> CutAll(NetPacketMessage& receive) {
  std::vector<Bytes> out;
  for (int32_t n; (n = receive.CutPacket()) >= 0;) {
    if (n == 0) continue;
    Bytes p(static_cast<size_t>(n));
    receive.Serializer().Serialize(std::span<uint8_t>(p), 0, n);
    out.push_back(p);
  }
  return out;
}

void Queue(NetPacketMessage& send, const Bytes& payload) {
  send.BeginSend();
  for (uint8_t b : payload) {
    uint8_t v = b;
    send.Serializer().Serialize(v);
  }
  send.EndSend();
}

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31);
  return v;
}

class PacketMessage : public ::testing::Test {
 protected:
  void SetUp() override { net_test::UseTestCipher(); }
  // The same key on both ends, as a handshake leaves them.
  void UseCiphers(uint32_t key) {
    auto encoder = std::make_shared<CDefNetCryptEncoder>();
    uint8_t bytes[4] = {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key >> 16),
                        static_cast<uint8_t>(key >> 24)};
    encoder->SetPublicKey(bytes, 4);
    send.SetEncoder(encoder);
    receive.SetDecoder(std::make_shared<CDefNetCryptDecoder>(key));
  }
  testing_support::TestEngine engine;
  NetPacketMessage send{kRing, kPacket, true};
  NetPacketMessage receive{kRing, kPacket, false};
};

TEST_F(PacketMessage, TheNewestInstancesAreTheStaticOnes) {
  EXPECT_EQ(NetPacketMessage::Send(), &send);
  EXPECT_EQ(NetPacketMessage::Receive(), &receive);
  {
    NetPacketMessage other(16, 16, true);
    EXPECT_EQ(NetPacketMessage::Send(), &other);
  }
  EXPECT_EQ(NetPacketMessage::Send(), nullptr);
}

TEST_F(PacketMessage, AScriptPayloadIsFramedAndEnciphered) {
  auto encoder = std::make_shared<CDefNetCryptEncoder>();
  uint8_t key[4] = {1, 2, 3, 4};
  encoder->SetPublicKey(key, 4);
  send.SetEncoder(encoder);
  send.BeginSend();
  uint8_t group = 7, sub = 1;
  int32_t value = 5;
  send.Serializer().Serialize(group);
  send.Serializer().Serialize(sub);
  send.Serializer().Serialize(value);
  send.EndSend();
  Bytes wire = Drain(send);
  ASSERT_EQ(wire.size(), 8u);
  EXPECT_EQ(wire[0], 6);
  EXPECT_EQ(wire[1], 0);
  auto decoder = std::make_shared<CDefNetCryptDecoder>(0x04030201);
  receive.SetDecoder(decoder);
  wire.insert(wire.end(), {0, 0});  // an empty frame behind, so the cut sees more than 4 bytes
  receive.ReceiveData(wire.data(), static_cast<int32_t>(wire.size()));
  ISerializer* sr = receive.ReadPacket();
  ASSERT_NE(sr, nullptr);
  uint8_t g = 0, s = 0;
  int32_t v = 0;
  sr->Serialize(g);
  sr->Serialize(s);
  sr->Serialize(v);
  EXPECT_EQ(g, 7);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(sr->Position(), sr->Length());
  EXPECT_THROW(sr->Serialize(v), StreamError);
}

TEST_F(PacketMessage, WithoutADecoderThePayloadIsHandedOverAsReceived) {
  Bytes wire = {3, 0, 9, 8, 7, 0, 0};
  receive.ReceiveData(wire.data(), 7);
  EXPECT_EQ(CutAll(receive), (std::vector<Bytes>{{9, 8, 7}}));
}

TEST_F(PacketMessage, TheLargestPayloadFitsAndALargerOneIsRefused) {
  Queue(send, Pattern(65535, 1));
  Bytes wire = Drain(send);
  ASSERT_EQ(wire.size(), 65537u);
  EXPECT_EQ(wire[0], 0xFF);
  EXPECT_EQ(wire[1], 0xFF);
  send.BeginSend();
  Bytes big(65536, 1);
  send.Serializer().Serialize(std::span<uint8_t>(big), 0, 65536);
  EXPECT_THROW(send.EndSend(), std::length_error);
  EXPECT_FALSE(send.HasSendData());
  EXPECT_EQ(send.WaitCount(), 0u);
}

TEST_F(PacketMessage, SplitAndMergedChunksAreCutIntoTheSameFrames) {
  std::vector<Bytes> payloads = {Pattern(1, 1), Pattern(2, 2), Pattern(300, 3), Pattern(5, 4), Pattern(70, 5)};
  Bytes stream;
  for (const auto& p : payloads) {
    stream.push_back(static_cast<uint8_t>(p.size() & 0xFF));
    stream.push_back(static_cast<uint8_t>(p.size() >> 8));
    stream.insert(stream.end(), p.begin(), p.end());
  }
  stream.insert(stream.end(), {0, 0, 0, 0});  // trailing empty frames let the short last one out
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, stream.size()}) {
    SCOPED_TRACE(piece);
    NetPacketMessage rx(kRing, kPacket, false);
    std::vector<Bytes> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      size_t n = std::min(piece, stream.size() - at);
      ASSERT_TRUE(rx.ReceiveData(stream.data() + at, static_cast<int32_t>(n)));
      for (auto& p : CutAll(rx)) got.push_back(p);
    }
    EXPECT_EQ(got, payloads);
  }
}

TEST_F(PacketMessage, ShortFramesAtTheEndWaitForMoreBytes) {
  for (Bytes frame : {Bytes{0, 0}, Bytes{1, 0, 5}, Bytes{2, 0, 5, 6}}) {
    SCOPED_TRACE(frame.size());
    NetPacketMessage rx(kRing, kPacket, false);
    rx.ReceiveData(frame.data(), static_cast<int32_t>(frame.size()));
    EXPECT_EQ(rx.CutPacket(), -1);
    uint8_t more[] = {1, 0, 42};
    rx.ReceiveData(more, 3);
    int32_t n = rx.CutPacket();
    EXPECT_EQ(n, static_cast<int32_t>(frame.size()) - 2);
    EXPECT_EQ(rx.ReadPacket(), nullptr);  // the 1-byte frame behind is itself at the end
  }
}

TEST_F(PacketMessage, AnEmptyFrameIsConsumedWithoutAPayload) {
  Bytes wire = {0, 0, 1, 0, 9, 0, 0};
  receive.ReceiveData(wire.data(), 7);
  EXPECT_EQ(receive.ReadPacket(), nullptr);
  EXPECT_EQ(receive.RingDataSize(), 5);
  ISerializer* sr = receive.ReadPacket();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->Length(), 1);
}

TEST_F(PacketMessage, SentPayloadsWaitInOrderAndLeaveInOrder) {
  // Fill the ring buffer, then queue more: they wait, and later ones stay behind them even
  // when they would fit.
  std::vector<Bytes> payloads = {Pattern(40000, 1), Pattern(30000, 2), Pattern(10, 3), Pattern(20000, 4), Pattern(5, 5)};
  for (const auto& p : payloads) Queue(send, p);
  EXPECT_EQ(send.WaitCount(), 4u);  // the 10-byte one would fit, but waits behind the 30000
  Bytes wire = Drain(send);
  receive.ReceiveData(wire.data(), static_cast<int32_t>(wire.size()));
  uint8_t tail[] = {0, 0, 0, 0};
  receive.ReceiveData(tail, 4);
  EXPECT_EQ(CutAll(receive), payloads);
}

TEST_F(PacketMessage, EncipheredPayloadsStayInStepThroughTheWaitList) {
  UseCiphers(0x09090909);
  std::vector<Bytes> payloads;
  for (int i = 0; i < 6; ++i) payloads.push_back(Pattern(i % 2 ? 3 : 30000, static_cast<uint8_t>(i)));
  for (const auto& p : payloads) Queue(send, p);
  Bytes wire = Drain(send);
  wire.insert(wire.end(), {0, 0, 0, 0});
  receive.ReceiveData(wire.data(), static_cast<int32_t>(wire.size()));
  EXPECT_EQ(CutAll(receive), payloads);
}

// A frame's worth of small messages fills the ring and waits, however many there are; past the
// byte bound a payload is refused before it is enciphered, so nothing of it is queued and the
// stream and both ciphers stay whole.
TEST_F(PacketMessage, WaitingSendsAreBoundedByBytesAndAPayloadPastTheBoundIsRefusedWhole) {
  UseCiphers(0x08070605);
  int fullCalls = 0;
  send.SetOnRingFull([&] { ++fullCalls; });
  std::vector<Bytes> sent;
  for (int i = 0; i < 800; ++i) {
    sent.push_back(Pattern(100, static_cast<uint8_t>(i)));
    Queue(send, sent.back());
  }
  EXPECT_GT(send.WaitCount(), 129u);
  EXPECT_EQ(fullCalls, static_cast<int>(send.WaitCount()));  // every payload that had to wait asked for a send
  const int64_t waiting = send.PendingBytes() - send.RingDataSize();
  EXPECT_EQ(waiting, static_cast<int64_t>(send.WaitCount()) * 102);
  send.SetMaxWaitBytes(waiting + 102);
  sent.push_back(Pattern(100, 1));
  Queue(send, sent.back());  // exactly at the bound
  EXPECT_FALSE(engine.Logged("AddWaitPacket error!"));
  const int64_t pending = send.PendingBytes();
  EXPECT_THROW(Queue(send, Pattern(1, 2)), std::length_error);
  engine.Step();
  EXPECT_TRUE(engine.Logged("AddWaitPacket error!"));
  EXPECT_EQ(send.PendingBytes(), pending);
  sent.push_back(Pattern(3, 3));
  Bytes wire = Drain(send);  // draining makes room again
  Queue(send, sent.back());
  Bytes rest = Drain(send);
  wire.insert(wire.end(), rest.begin(), rest.end());
  wire.insert(wire.end(), {0, 0, 0, 0});
  std::vector<Bytes> got;
  for (size_t at = 0; at < wire.size(); at += 60000) {
    ASSERT_TRUE(receive.ReceiveData(wire.data() + at, static_cast<int32_t>(std::min<size_t>(60000, wire.size() - at))));
    for (auto& p : CutAll(receive)) got.push_back(p);
  }
  EXPECT_TRUE(got == sent) << got.size() << " of " << sent.size();
}

TEST_F(PacketMessage, ReceivedBytesWaitAndReachTheRingInPieces) {
  // The ring holds the start of a large frame; the rest arrives in chunks larger than the free
  // space. Pieces of the waiting chunks still get in, so the frame completes.
  Bytes payload = Pattern(65000, 7);
  Bytes frame = {static_cast<uint8_t>(65000 & 0xFF), static_cast<uint8_t>(65000 >> 8)};
  frame.insert(frame.end(), payload.begin(), payload.end());
  Bytes second = {3, 0, 1, 2, 3, 0, 0};
  frame.insert(frame.end(), second.begin(), second.end());
  Bytes filler = {0, 0};
  Bytes stream;
  for (int i = 0; i < 300; ++i) stream.insert(stream.end(), filler.begin(), filler.end());  // 600 bytes of empty frames
  stream.insert(stream.end(), frame.begin(), frame.end());
  size_t at = 0;
  for (size_t piece : {size_t{60000}, size_t{4000}}) {
    ASSERT_TRUE(receive.ReceiveData(stream.data() + at, static_cast<int32_t>(piece)));
    at += piece;
  }
  ASSERT_TRUE(receive.ReceiveData(stream.data() + at, static_cast<int32_t>(stream.size() - at)));
  EXPECT_GT(receive.WaitCount(), 0u);
  auto got = CutAll(receive);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], payload);
  EXPECT_EQ(got[1], (Bytes{1, 2, 3}));
  EXPECT_EQ(receive.WaitCount(), 0u);
}

// A burst of reads before any cut (the frame takes long): small reads join the waiting
// entries, every byte is kept in order, and the socket side is told to stop reading once about
// a MiB waits. Only an owner that reads on regardless is refused, and then for good until the
// buffer is cleared, since a lost byte breaks every later frame.
TEST_F(PacketMessage, ABurstOfSmallReadsWaitsInFewEntriesAndStopsTheReadingInTime) {
  std::vector<Bytes> sent;
  for (uint32_t i = 0; i < 1000; ++i) {
    Bytes frame = Pattern(1002, static_cast<uint8_t>(i));
    frame[0] = 1000 & 0xFF;
    frame[1] = 1000 >> 8;
    frame[2] = static_cast<uint8_t>(i);
    frame[3] = static_cast<uint8_t>(i >> 8);
    sent.emplace_back(frame.begin() + 2, frame.end());
    ASSERT_TRUE(receive.ReceiveData(frame.data(), static_cast<int32_t>(frame.size()))) << i;
  }
  EXPECT_LE(receive.WaitCount(), 15u);
  EXPECT_TRUE(receive.WantsMoreData());
  EXPECT_TRUE(CutAll(receive) == sent);
  EXPECT_EQ(receive.PendingBytes(), 0);

  Bytes big(65535, 0);  // empty frames
  int reads = 0;
  while (receive.WantsMoreData()) ASSERT_TRUE(receive.ReceiveData(big.data(), 65535)) << ++reads;
  EXPECT_GE(receive.PendingBytes(), NetPacketMessage::c_ReceiveWaitBytes);
  EXPECT_LE(receive.PendingBytes(), 65539 + NetPacketMessage::c_ReceiveWaitBytes + 65535);
  while (receive.ReceiveData(big.data(), 65535)) ASSERT_LE(receive.PendingBytes(), 65539 + NetPacketMessage::c_MaxReceiveWaitBytes);
  EXPECT_TRUE(receive.WaitOverflowed());
  engine.Step();
  EXPECT_TRUE(engine.Logged("AddWaitPacket error!"));
  EXPECT_FALSE(receive.ReceiveData(big.data(), 1));  // everything later is refused too
  receive.ClearBuffer();
  EXPECT_TRUE(receive.ReceiveData(big.data(), 1));
}

TEST_F(PacketMessage, ClearingForANewConnectionDropsWaitingBytes) {
  Queue(send, Pattern(65535, 1));
  Queue(send, Pattern(10, 2));
  EXPECT_EQ(send.WaitCount(), 1u);
  send.ClearBuffer();
  EXPECT_FALSE(send.HasSendData());
  EXPECT_EQ(send.WaitCount(), 0u);
}

struct Record : PacketBase {
  uint8_t a = 1;
  int32_t b = 2;
  bool Serializer(ISerializer& s) override {
    s.Serialize(a);
    s.Serialize(b);
    return true;
  }
};

TEST_F(PacketMessage, RecordsAreFramedOrPackedRaw) {
  Record r;
  send.SendPacket(9, 4, r);
  send.SendPacket(8, r);
  EXPECT_EQ(Drain(send), (Bytes{7, 0, 9, 4, 1, 2, 0, 0, 0, 6, 0, 8, 1, 2, 0, 0, 0}));
  Bytes raw(32, 0xEE);
  EXPECT_EQ(send.PackToByteDatas(r, raw), 5);
  EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 6), (Bytes{1, 2, 0, 0, 0, 0xEE}));
  EXPECT_FALSE(send.HasSendData());
}

TEST_F(PacketMessage, BuildSerializerReadsACopyFromTheStart) {
  Bytes reply = {5, 6, 7};
  ISerializer& sr = receive.BuildSerializer(reply.data(), 3);
  EXPECT_EQ(sr.Length(), 3);
  EXPECT_EQ(sr.Position(), 0);
  uint8_t b = 0;
  sr.Serialize(b);
  EXPECT_EQ(b, 5);
}

}  // namespace
