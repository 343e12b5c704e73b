/*
 * Checks a fixed-capacity byte queue that wraps around its end and can also store frames, each a
 * two-byte length followed by its payload. Write and ReadData move raw bytes, while WritePack and
 * Read add and strip the length field; all of them work on the same stored bytes. The early tests
 * pin single rules such as exact fill, wrapping and the minimum size for cutting a frame. The
 * random test then compares every result and both size counts with a std::deque.
 */
#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <random>
#include <vector>

#include "net/ByteRingBuffer.h"
#include "net/MemoryStream.h"

using NetFrameWork::ByteRingBuffer;
using NetFrameWork::MemoryStream;

namespace {

// Counts up from first and wraps after 255, so a byte that is lost or moved usually shows up in a
// comparison.
std::vector<uint8_t> Bytes(size_t n, uint8_t first = 1) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), first);
  return v;
}

// Cuts one frame into a fresh stream; the payload, or nothing when Read returns -1.
std::optional<std::vector<uint8_t>> Cut(ByteRingBuffer& ring) {
  // Larger than 65535, the longest payload a two-byte length can state.
  std::vector<uint8_t> storage(70000);
  MemoryStream stream{std::span<uint8_t>(storage)};
  int32_t n = ring.Read(stream);
  if (n < 0) return std::nullopt;
  // A frame of length 0 gives an empty vector, which differs from the nullopt of a refused cut.
  return std::vector<uint8_t>(storage.begin(), storage.begin() + n);
}

// Zero and negative sizes both give a capacity of 0, and writes are refused rather than failing
// some other way.
TEST(ByteRingBuffer, WithoutCapacityItHasNoRoom) {
  for (int size : {0, -1, -100}) {
    ByteRingBuffer ring(size);
    EXPECT_EQ(ring.BufferSize(), 0);
    uint8_t b = 7;
    EXPECT_FALSE(ring.Write(&b, 1));
    EXPECT_FALSE(ring.WritePack(&b, 1));
    EXPECT_EQ(ring.DataSize(), 0);
  }
}

TEST(ByteRingBuffer, FillingExactlyAndDrainingKeepsOrder) {
  ByteRingBuffer ring(10);
  auto head = Bytes(3);
  ASSERT_TRUE(ring.Write(head.data(), 3));
  std::vector<uint8_t> out(3);
  ASSERT_EQ(ring.ReadData(out), 3);  // indices now at 3: the next fill wraps
  auto all = Bytes(10, 50);
  // One byte too many refuses the whole write; the next write still finds all 10 bytes free.
  EXPECT_FALSE(ring.Write(all.data(), 11));
  // Starting at index 3, seven bytes go to 3..9 and the last three to 0..2.
  ASSERT_TRUE(ring.Write(all.data(), 10));
  EXPECT_EQ(ring.DataSize(), 10);
  EXPECT_EQ(ring.FreeSize(), 0);
  uint8_t one = 1;
  EXPECT_FALSE(ring.Write(&one, 1));
  std::vector<uint8_t> drained(64);
  ASSERT_EQ(ring.ReadData(drained), 10);
  drained.resize(10);
  EXPECT_EQ(drained, all);
  EXPECT_EQ(ring.DataSize(), 0);
}

TEST(ByteRingBuffer, AWriteEndingAtTheEndWrapsTheIndexToZero) {
  ByteRingBuffer ring(8);
  auto a = Bytes(8);
  ASSERT_TRUE(ring.Write(a.data(), 8));
  std::vector<uint8_t> out(8);
  ASSERT_EQ(ring.ReadData(out), 8);
  // Read and write index are both 0 again: a 3-byte write then lands at 0..2.
  auto b = Bytes(3, 100);
  ASSERT_TRUE(ring.Write(b.data(), 3));
  std::vector<uint8_t> got(3);
  ASSERT_EQ(ring.ReadData(got), 3);
  EXPECT_EQ(got, b);
}

TEST(ByteRingBuffer, WritePackNeedsTwoBytesMoreAndWritesTheLengthLowByteFirst) {
  // The length 0x0102 has two different bytes, so a swapped order would show. The ring holds the
  // 258 payload bytes plus the length field exactly.
  ByteRingBuffer ring(0x0102 + 2);
  auto payload = Bytes(0x0102);
  ByteRingBuffer small(6);
  EXPECT_FALSE(small.WritePack(payload.data(), 5));  // 5 + 2 > 6: nothing written
  EXPECT_EQ(small.DataSize(), 0);
  EXPECT_TRUE(small.WritePack(payload.data(), 4));
  ASSERT_TRUE(ring.WritePack(payload.data(), 0x0102));
  std::vector<uint8_t> head(2);
  ASSERT_EQ(ring.ReadData(head), 2);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x02, 0x01}));
}

// The bytes that did not fit stay stored in order, and a destination that is too large is filled
// only as far as data exists.
TEST(ByteRingBuffer, ReadDataIntoAShortDestinationLeavesTheRest) {
  ByteRingBuffer ring(16);
  auto a = Bytes(9);
  ring.Write(a.data(), 9);
  std::vector<uint8_t> out(4);
  ASSERT_EQ(ring.ReadData(out), 4);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(ring.DataSize(), 5);
  std::vector<uint8_t> rest(16);
  ASSERT_EQ(ring.ReadData(rest), 5);
  EXPECT_EQ(rest[0], 5);
  EXPECT_EQ(rest[4], 9);
}

// Read cuts a frame only when at least four bytes are stored and the whole payload is among them.
// So {1, 0, 9} is refused although its frame is complete, while {0, 0, 7, 7} gives an empty
// payload and leaves 7, 7 behind.
TEST(ByteRingBuffer, IncompleteAndShortFramesAreNotCut) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stored;
    int32_t result;  // of the first Read
  };
  const std::vector<Case> cases = {
      {"payload not complete", {5, 0, 1, 2, 3}, -1},
      {"length 0 alone", {0, 0}, -1},
      {"length 1 and its byte", {1, 0, 9}, -1},
      {"length 0 then two more bytes", {0, 0, 7, 7}, 0},
      {"length 2 complete at 4 bytes", {2, 0, 8, 9}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteRingBuffer ring(32);
    ring.Write(c.stored.data(), static_cast<int32_t>(c.stored.size()));
    std::vector<uint8_t> storage(64);
    MemoryStream stream{std::span<uint8_t>(storage)};
    EXPECT_EQ(ring.Read(stream), c.result);
    // A refused Read must consume nothing, not even the length field, or the next attempt would
    // take payload bytes for a length. A successful one removes the two length bytes and the
    // payload.
    if (c.result < 0) EXPECT_EQ(ring.DataSize(), static_cast<int32_t>(c.stored.size()));
    else EXPECT_EQ(ring.DataSize(), static_cast<int32_t>(c.stored.size()) - 2 - c.result);
  }
}

// Three stored bytes are below the four-byte minimum. Two more make five, so the frame comes out
// and the two new bytes remain.
TEST(ByteRingBuffer, AFrameShorterThanFourBytesIsCutOnceMoreArrives) {
  ByteRingBuffer ring(32);
  std::vector<uint8_t> frame = {1, 0, 42};
  ring.Write(frame.data(), 3);
  EXPECT_FALSE(Cut(ring).has_value());
  std::vector<uint8_t> next = {0, 0};
  ring.Write(next.data(), 2);
  EXPECT_EQ(Cut(ring), (std::vector<uint8_t>{42}));
}

TEST(ByteRingBuffer, FramesAcrossTheEndComeOutIdenticalAtEveryOffset) {
  // A frame of 2 + 9 bytes written after `offset` bytes were stored and drained, so that
  // the length field and the payload wrap at every possible place.
  const int32_t capacity = 16;
  auto payload = Bytes(9, 200);
  // At offset 15 the length field itself splits, with its low byte at 15 and its high byte at 0.
  // At offset 8 the payload starts at 10 and splits after six bytes.
  for (int32_t offset = 0; offset < capacity; ++offset) {
    SCOPED_TRACE(offset);
    ByteRingBuffer ring(capacity);
    auto filler = Bytes(static_cast<size_t>(offset));
    ring.Write(filler.data(), offset);
    std::vector<uint8_t> sink(static_cast<size_t>(capacity));
    // The destination has exactly offset bytes, so the drain empties the ring and leaves both
    // indices at offset.
    ring.ReadData(std::span<uint8_t>(sink).first(static_cast<size_t>(offset)));
    ASSERT_TRUE(ring.WritePack(payload.data(), 9));
    uint8_t tail[] = {0, 0};  // a following empty frame, so even short reads see 4 bytes
    ring.Write(tail, 2);
    EXPECT_EQ(Cut(ring), payload);
    EXPECT_EQ(ring.DataSize(), 2);
  }
}

TEST(ByteRingBuffer, LargestFrameFitsTheNetworkSize) {
  // The frame takes 65537 bytes, which leaves two free.
  ByteRingBuffer ring(65535 + 4);
  auto payload = Bytes(65535);
  ASSERT_TRUE(ring.WritePack(payload.data(), 65535));
  std::vector<uint8_t> head(2);
  ring.ReadData(head);
  EXPECT_EQ(head, (std::vector<uint8_t>{0xFF, 0xFF}));
}

// Random writes, frame writes and reads against a plain queue of bytes.
TEST(ByteRingBuffer, BehavesAsAQueueUnderRandomOperations) {
  for (int32_t capacity : {1, 2, 3, 7, 64, 257}) {
    SCOPED_TRACE(capacity);
    // A fixed seed per capacity makes a failing step repeat on the next run.
    std::mt19937 rng(static_cast<uint32_t>(capacity) * 7919u);
    ByteRingBuffer ring(capacity);
    std::deque<uint8_t> model;
    uint8_t next = 0;
    for (int step = 0; step < 20000; ++step) {
      int op = static_cast<int>(rng() % 4);
      // Ranges from 0 to capacity + 2, so that requests larger than the ring also come up.
      int32_t n = static_cast<int32_t>(rng() % static_cast<uint32_t>(capacity + 3));
      if (op == 0) {
        std::vector<uint8_t> data(static_cast<size_t>(n));
        for (auto& b : data) b = next++;
        bool fits = static_cast<int32_t>(model.size()) + n <= capacity;
        ASSERT_EQ(ring.Write(data.data(), n), fits);
        // A refused write leaves the model as it was, because the ring must not keep part of the
        // data. The same holds for frames below.
        if (fits) model.insert(model.end(), data.begin(), data.end());
      } else if (op == 1) {
        std::vector<uint8_t> data(static_cast<size_t>(n));
        for (auto& b : data) b = next++;
        bool fits = static_cast<int32_t>(model.size()) + n + 2 <= capacity;
        ASSERT_EQ(ring.WritePack(data.data(), n), fits);
        if (fits) {
          model.push_back(static_cast<uint8_t>(n & 0xFF));
          model.push_back(static_cast<uint8_t>(n >> 8));
          model.insert(model.end(), data.begin(), data.end());
        }
      } else if (op == 2) {
        int32_t expected = -1;
        // Raw writes and partial reads mean the front two bytes need not be a real length field;
        // Read takes them as one anyway, and so does the model. With 5, 0 in front, seven stored
        // bytes give 5 and six give -1. Rings with a capacity below 4 can never yield a frame.
        if (model.size() >= 4) {
          int32_t length = model[0] | (model[1] << 8);
          if (static_cast<int32_t>(model.size()) - 2 >= length) expected = length;
        }
        auto cut = Cut(ring);
        ASSERT_EQ(cut ? static_cast<int32_t>(cut->size()) : -1, expected);
        if (cut) {
          // The cut holds only the payload, so the length bytes are dropped from the model first.
          model.erase(model.begin(), model.begin() + 2);
          for (uint8_t b : *cut) {
            ASSERT_EQ(b, model.front());
            model.pop_front();
          }
        }
      } else {
        std::vector<uint8_t> out(static_cast<size_t>(n));
        int32_t got = ring.ReadData(out);
        ASSERT_EQ(got, std::min<int32_t>(n, static_cast<int32_t>(model.size())));
        for (int32_t i = 0; i < got; ++i) {
          ASSERT_EQ(out[static_cast<size_t>(i)], model.front());
          model.pop_front();
        }
      }
      // Checked after every operation, refused ones included, so a wrong count is caught at the
      // step that caused it.
      ASSERT_EQ(ring.DataSize(), static_cast<int32_t>(model.size()));
      ASSERT_EQ(ring.FreeSize(), capacity - static_cast<int32_t>(model.size()));
    }
  }
}

// Clear drops the data but keeps the capacity. Dispose gives up the capacity too, after which the
// ring refuses writes like one built with size 0.
TEST(ByteRingBuffer, ClearAndDispose) {
  ByteRingBuffer ring(8);
  auto a = Bytes(5);
  ring.Write(a.data(), 5);
  ring.Clear();
  EXPECT_EQ(ring.DataSize(), 0);
  EXPECT_EQ(ring.BufferSize(), 8);
  ring.Dispose();
  EXPECT_EQ(ring.BufferSize(), 0);
  EXPECT_FALSE(ring.Write(a.data(), 1));
}

}  // namespace
