/*
 * Pins down the byte layout that the binary writer and reader share, mostly by comparing written
 * payloads with literal bytes and by reading literal bytes back. A stream begins with a four-byte
 * string-table offset, which the two helper structs strip or supply so that the cases list payload
 * bytes alone. Text has three forms: a reference into the table, zero-terminated UTF-8, and a
 * field of fixed length. The table itself enters the stream only when the writer is closed, and
 * the reader loads it while being constructed. The last tests cover the layer that picks one of
 * these forms from a value's type.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/BinarySerializerReader.h"
#include "net/BinarySerializerWriter.h"
#include "net/GenericSerializer.h"
#include "net/NetGlobal.h"

using NetFrameWork::MemoryStream;
using NetFrameWork::NetGlobal;
using NetFrameWork::StreamError;

namespace {

using Bytes = std::vector<uint8_t>;

// A writer over a growing stream; Payload() is what was written after the table offset.
struct Written {
  MemoryStream stream;
  // Bound to the stream above, which therefore has to be declared, and so constructed, first.
  BinarySerializerWriter writer{stream};
  Bytes Payload() const {
    auto all = stream.Bytes();
    // Constructing the writer already puts the four offset bytes down, so a payload starts at
    // index 4 even when nothing has been serialized.
    return Bytes(all.begin() + 4, all.end());
  }
};

// A reader over the given payload (behind a table offset of 0).
struct Reading {
  // Members are initialised in declaration order, so the stream is filled before the reader's
  // constructor takes the offset from it and stops at position 4.
  explicit Reading(const Bytes& payload) : stream(WithOffset(payload)), reader(stream) {}
  static std::vector<uint8_t> WithOffset(const Bytes& payload) {
    Bytes all(4 + payload.size(), 0);
    std::copy(payload.begin(), payload.end(), all.begin() + 4);
    return all;
  }
  MemoryStream stream;
  BinarySerializerReader reader;
};

// Callers name T because it selects the overload and with it the width on the wire. Each call uses
// a fresh writer, so no earlier value affects the bytes.
template <class T>
Bytes Write(T value) {
  Written w;
  w.writer.Serialize(value);
  return w.Payload();
}

TEST(Serializer, FixedSizeValuesAreLittleEndian) {
  EXPECT_EQ(Write<int32_t>(1), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Write<uint16_t>(0x1234), (Bytes{0x34, 0x12}));
  EXPECT_EQ(Write<int16_t>(-2), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(Write<uint32_t>(0xA0B0C0D0), (Bytes{0xD0, 0xC0, 0xB0, 0xA0}));
  EXPECT_EQ(Write<int64_t>(-1), Bytes(8, 0xFF));
  EXPECT_EQ(Write<uint64_t>(0x0102030405060708ull), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
  // 1.0f is 0x3F800000, so the exponent bytes 0x80 and 0x3F come last.
  EXPECT_EQ(Write<float>(1.0f), (Bytes{0, 0, 0x80, 0x3F}));
  EXPECT_EQ(Write<double>(-2.0), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xC0}));
  EXPECT_EQ(Write<bool>(true), (Bytes{1}));
  EXPECT_EQ(Write<char16_t>(u'a'), (Bytes{0x61}));
  // A character goes out as UTF-8, one to three bytes long, not as two fixed bytes. U+00E9 is
  // binary 00011 101001, which gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  EXPECT_EQ(Write<char16_t>(u'\u00E9'), (Bytes{0xC3, 0xA9}));
  EXPECT_EQ(Write<char16_t>(u'\u4E2D'), (Bytes{0xE4, 0xB8, 0xAD}));
  Written w;
  // Half of a surrogate pair has no UTF-8 form, so it is refused.
  char16_t lone = 0xD800;
  EXPECT_THROW(w.writer.Serialize(lone), SerializerError);
}

TEST(Serializer, ValuesReadBackAsWritten) {
  Written w;
  int32_t i = -5;
  uint64_t u = 1ull << 63;
  double d = 3.25;
  bool b = true;
  char16_t c = u'\u4E2D';
  engine::Vector3 v{1, 2, 3};
  std::vector<float> floats = {1.5f, -2};
  std::vector<int32_t> ints = {7, 8, 9};
  std::vector<engine::Vector2> points = {{1, 2}, {3, 4}};
  w.writer.Serialize(i);
  w.writer.Serialize(u);
  w.writer.Serialize(d);
  w.writer.Serialize(b);
  w.writer.Serialize(c);
  w.writer.Serialize(v);
  w.writer.Serialize(floats);
  w.writer.Serialize(ints);
  w.writer.Serialize(points);
  // The payload carries no type tags, so the reads below must repeat the order and types of the
  // writes. The writer need not be closed first, since none of these values uses the string table.
  Reading r(w.Payload());
  int32_t i2 = 0;
  uint64_t u2 = 0;
  double d2 = 0;
  bool b2 = false;
  char16_t c2 = 0;
  engine::Vector3 v2;
  std::vector<float> floats2;
  std::vector<int32_t> ints2;
  std::vector<engine::Vector2> points2;
  r.reader.Serialize(i2);
  r.reader.Serialize(u2);
  r.reader.Serialize(d2);
  r.reader.Serialize(b2);
  r.reader.Serialize(c2);
  r.reader.Serialize(v2);
  r.reader.Serialize(floats2);
  r.reader.Serialize(ints2);
  r.reader.Serialize(points2);
  EXPECT_EQ(i2, i);
  EXPECT_EQ(u2, u);
  EXPECT_EQ(d2, d);
  EXPECT_TRUE(b2);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(v2, v);
  EXPECT_EQ(floats2, floats);
  EXPECT_EQ(ints2, ints);
  EXPECT_EQ(points2, points);
  // Both numbers include the offset bytes. Equality shows that each value consumed exactly what
  // was written for it; a wrong width or count would leave bytes over or run out.
  EXPECT_EQ(r.reader.Position(), r.reader.Length());
}

TEST(Serializer, AnyNonZeroByteReadsAsTrue) {
  Reading r({2, 0});
  // Each variable starts with the opposite of its expected result, so a read that stored nothing
  // would be noticed.
  bool a = false, b = true;
  r.reader.Serialize(a);
  r.reader.Serialize(b);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
}

// SerializeColor32 and SerializeEdges work on these local types through their member names; a type
// with the same members can be passed without conversion.
struct Color32 {
  uint8_t r, g, b, a;
};
struct RectInt {
  int32_t Left, Top, Right, Bottom;
};

TEST(Serializer, CompositeValuesGoOutInTheirWireOrder) {
  Written w;
  Color32 clr{1, 2, 3, 4};
  RectInt rc{1, 2, 3, 4};
  w.writer.SerializeColor32(clr);
  w.writer.SerializeEdges(rc);
  // Alpha leads although the struct declares it last: {1, 2, 3, 4} goes out as 4, 1, 2, 3. The
  // edges follow as four 32-bit integers: left, top, right, bottom.
  Bytes expected = {4, 1, 2, 3, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  EXPECT_EQ(w.Payload(), expected);
  Reading r(expected);
  Color32 clr2{};
  RectInt rc2{};
  r.reader.SerializeColor32(clr2);
  r.reader.SerializeEdges(rc2);
  EXPECT_EQ(clr2.a, 4);
  EXPECT_EQ(clr2.r, 1);
  EXPECT_EQ(rc2.Bottom, 4);
}

TEST(Serializer, EmptyArraysReadBackAsAbsentAndCallbackArraysAsUnchanged) {
  Written w;
  std::vector<int32_t> none;
  w.writer.Serialize(none);
  EXPECT_EQ(w.Payload(), (Bytes{0, 0, 0, 0}));
  // Three arrays in a row: count 0, count -1, then count 2 with the items 5 and 6. The first
  // empties a vector that held {1}. The callback form treats -1 as no array and leaves {9} alone,
  // and the last count replaces that with {5, 6}.
  Reading r({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 5, 6});
  std::vector<int32_t> ints = {1};
  r.reader.Serialize(ints);
  EXPECT_TRUE(ints.empty());
  std::vector<uint8_t> kept = {9};
  ISerializer::SerializerCallback<uint8_t> byByte = [](ISerializer& s, uint8_t& item) { s.Serialize(item); };
  r.reader.Serialize(kept, byByte);  // count -1: left as it was
  EXPECT_EQ(kept, (std::vector<uint8_t>{9}));
  r.reader.Serialize(kept, byByte);
  EXPECT_EQ(kept, (std::vector<uint8_t>{5, 6}));
}

TEST(Serializer, HugeCountsFailBeforeAllocating) {
  // The count reads as 2147483647, which for floats would mean about 8 GB with only four bytes
  // left. The error has to be a StreamError, not a failed allocation, so a corrupt count cannot
  // make the reader reserve that memory.
  Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
  std::vector<float> floats;
  EXPECT_THROW(Reading(huge).reader.Serialize(floats), StreamError);
  std::vector<uint8_t> items;
  ISerializer::SerializerCallback<uint8_t> byByte = [](ISerializer& s, uint8_t& item) { s.Serialize(item); };
  EXPECT_THROW(Reading(huge).reader.Serialize(items, byByte), StreamError);
}

TEST(Serializer, ReadingPastTheEndFailsButRawBytesReadShort) {
  Reading r({1, 2, 3});
  int32_t i = 0;
  EXPECT_THROW(r.reader.Serialize(i), StreamError);
  EXPECT_EQ(r.reader.Position(), 4);  // nothing consumed by the failed read
  std::vector<uint8_t> dest(5, 0xEE);
  // Asks for four bytes at index 1 when three remain: indexes 1 to 3 are filled and index 4 keeps
  // 0xEE. Unlike a typed read, this one does not throw on running short.
  r.reader.Serialize(std::span<uint8_t>(dest), 1, 4);
  EXPECT_EQ(dest, (Bytes{0xEE, 1, 2, 3, 0xEE}));
  // Index 3 plus four bytes reaches 7 in a five-byte destination. This is an error about the
  // caller's buffer, hence SerializerError and not StreamError.
  EXPECT_THROW(r.reader.Serialize(std::span<uint8_t>(dest), 3, 4), SerializerError);
}

TEST(Serializer, Utf8StringForm) {
  auto utf8 = [](std::string s) {
    Written w;
    w.writer.SerializeUTF8String(s);
    return w.Payload();
  };
  EXPECT_EQ(utf8("abc"), (Bytes{0x61, 0x62, 0x63, 0}));
  EXPECT_EQ(utf8(""), (Bytes{0}));
  EXPECT_EQ(utf8("a\xFF"), (Bytes{0x61, 0xEF, 0xBF, 0xBD, 0}));  // malformed input made well-formed
  // The longest accepted text: 1024 characters and the closing zero.
  EXPECT_EQ(utf8(std::string(1024, 'x')).size(), 1025u);
  Written w;
  std::string tooLong(1025, 'x');
  EXPECT_THROW(w.writer.SerializeUTF8String(tooLong), SerializerError);
  std::string twoByteChars(513, 'x');
  // 511 one-byte and two two-byte characters; the closing zero makes the 515 bytes 516.
  twoByteChars = std::string(511, 'y') + "\xC3\xA9\xC3\xA9";  // 515 bytes
  EXPECT_EQ(utf8(twoByteChars).size(), 516u);
}

TEST(Serializer, Utf8StringReadStopsAtZeroOr4096Bytes) {
  Reading r({0x61, 0x62, 0, 0xE4, 0xB8, 0xAD, 0, 0xC3, 0});
  std::string s;
  r.reader.SerializeUTF8String(s);
  EXPECT_EQ(s, "ab");
  r.reader.SerializeUTF8String(s);
  EXPECT_EQ(s, "\xE4\xB8\xAD");
  r.reader.SerializeUTF8String(s);
  EXPECT_EQ(s, "\xEF\xBF\xBD");  // a cut sequence becomes U+FFFD
  // With no zero among 5000 bytes the read stops at 4096 and consumes exactly those, leaving 904
  // for the next read. A text that ends sooner needs its zero: below, the stream runs out after
  // two bytes and the read throws.
  Reading big(Bytes(5000, 'z'));
  big.reader.SerializeUTF8String(s);
  EXPECT_EQ(s, std::string(4096, 'z'));
  EXPECT_EQ(big.reader.Position(), 4 + 4096);
  Reading unterminated({0x61, 0x62});
  EXPECT_THROW(unterminated.reader.SerializeUTF8String(s), StreamError);
}

TEST(Serializer, StringTableStoresEachTextOnceAndClosesIntoTheStream) {
  MemoryStream stream;
  BinarySerializerWriter writer(stream);
  // The second text lies inside the first, so it adds nothing to the table. Positions and lengths
  // count characters, not bytes: the two Chinese characters have length 2 although they take six
  // bytes.
  std::string abcdef = "abcdef", cde = "cde", empty, zh = "\xE4\xB8\xAD\xE6\x96\x87";
  writer.Serialize(abcdef);
  writer.Serialize(cde);
  writer.Serialize(empty);
  writer.Serialize(zh);
  Bytes body(stream.Bytes().begin() + 4, stream.Bytes().end());
  EXPECT_EQ(body, (Bytes{0, 0, 0, 0, 6, 0, 0, 0,      // abcdef at 0, 6 characters
                         2, 0, 0, 0, 3, 0, 0, 0,      // cde found at 2
                         0xFF, 0xFF, 0xFF, 0xFF,      // empty: -1 only
                         6, 0, 0, 0, 2, 0, 0, 0}));   // two characters appended at 6
  // Closing appends the table, sets the offset at the front to where it begins, and ends writing.
  // The body is 8 + 8 + 4 + 8 = 28 bytes, so the table starts at 32.
  writer.Close();
  Bytes file(stream.Bytes().begin(), stream.Bytes().end());
  EXPECT_THROW(writer.Serialize(abcdef), StreamError);
  int32_t offset;
  std::memcpy(&offset, file.data(), 4);
  EXPECT_EQ(offset, 4 + 28);
  EXPECT_EQ(file[32], 12);  // table byte count: 6 ASCII + two 3-byte characters

  MemoryStream in{std::vector<uint8_t>(file)};
  BinarySerializerReader reader(in);
  std::string s;
  reader.Serialize(s);
  EXPECT_EQ(s, "abcdef");
  reader.Serialize(s);
  EXPECT_EQ(s, "cde");
  reader.Serialize(s);
  EXPECT_EQ(s, "");
  reader.Serialize(s);
  EXPECT_EQ(s, zh);
}

TEST(Serializer, AClosedWriterWithoutTextsLeavesOffsetZero) {
  MemoryStream stream;
  BinarySerializerWriter writer(stream);
  int32_t v = 3;
  writer.Serialize(v);
  writer.Close();
  // No texts, no table: closing adds no bytes, and the zero offset tells the reader there is
  // nothing to load.
  EXPECT_EQ(Bytes(stream.Bytes().begin(), stream.Bytes().end()), (Bytes{0, 0, 0, 0, 3, 0, 0, 0}));
  MemoryStream in{Bytes(stream.Bytes().begin(), stream.Bytes().end())};
  BinarySerializerReader reader(in);
  EXPECT_TRUE(reader.StringTable().empty());
  EXPECT_EQ(reader.Position(), 4);
}

TEST(Serializer, StringTableRangesOutsideTheTableFail) {
  // offset 0 (no table), then references into the missing table
  struct Case {
    Bytes body;
    bool fails;
  };
  // Each body is a position and then a length. The last one holds only the position, so it also
  // shows that a negative position ends the read: looking for a length there would run past the
  // end.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, false},   // position 0, length 0: empty
      {{0, 0, 0, 0, 1, 0, 0, 0}, true},    // one character of nothing
      {{1, 0, 0, 0, 0, 0, 0, 0}, true},    // position past the end
      {{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {{0xFE, 0xFF, 0xFF, 0xFF}, false},  // any negative position: empty
  };
  for (const auto& c : cases) {
    Reading r(c.body);
    // Starts non-empty so that the comparison below proves the read stored an empty text.
    std::string s = "x";
    if (c.fails) {
      EXPECT_THROW(r.reader.Serialize(s), SerializerError);
    } else {
      r.reader.Serialize(s);
      EXPECT_EQ(s, "");
    }
  }
}

TEST(Serializer, FileFormReaderSkipsTwoValuesFirst) {
  // Eight bytes make up the two skipped values, the next four are the table offset, and 42 is the
  // payload's first byte.
  MemoryStream in{Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 42}};
  BinarySerializerReader reader(in, "file", 1, 2);
  uint8_t b = 0;
  reader.Serialize(b);
  EXPECT_EQ(b, 42);
}

TEST(Serializer, ATableOffsetOutsideTheStreamFails) {
  MemoryStream in{Bytes{100, 0, 0, 0}};
  EXPECT_THROW(BinarySerializerReader{in}, StreamError);
  // Offset 4 lies within the stream, so here the failure comes from the table's length prefix.
  // That prefix is of variable size, seven bits to a byte with the high bit meaning another byte
  // follows, and these five bytes announce about four billion.
  MemoryStream lying{Bytes{4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}};  // length prefix far too long
  EXPECT_THROW(BinarySerializerReader{lying}, std::runtime_error);
}

TEST(Serializer, FixedStreamsDoNotGrow) {
  // Six bytes hold the four-byte offset and one 16-bit value; the second value would need bytes 6
  // and 7.
  std::vector<uint8_t> storage(6);
  MemoryStream stream{std::span<uint8_t>(storage)};
  BinarySerializerWriter writer(stream);
  uint16_t fits = 1;
  writer.Serialize(fits);
  EXPECT_THROW(writer.Serialize(fits), StreamError);
}

TEST(CharArray, WritesExactlyLenBytesAndReadsUpToTheZero) {
  struct Case {
    std::string text;
    int len;
    Bytes bytes;
  };
  // The length counts bytes and fixes the field's size: short texts are padded with zeros, long
  // ones cut even in the middle of a character. A text that fills the field leaves no room for a
  // zero.
  const std::vector<Case> cases = {
      {"ab", 4, {0x61, 0x62, 0, 0}},
      {"abc", 5, {0x61, 0x62, 0x63, 0, 0}},
      {"abcdef", 4, {0x61, 0x62, 0x63, 0x64}},
      {"\xC3\xA9", 1, {0xC3}},  // cut inside a character
      {"", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Written w;
    NetGlobal::WriteCharArray(w.writer, c.text, c.len);
    EXPECT_EQ(w.Payload(), c.bytes);
  }
  Reading ab({0x61, 0x62, 0, 0});
  EXPECT_EQ(NetGlobal::ReadCharArray(ab.reader, 4), "ab");
  // Reading needs a zero inside the field; four characters in a field of four give an empty text.
  Reading full({0x61, 0x62, 0x63, 0x64});
  EXPECT_EQ(NetGlobal::ReadCharArray(full.reader, 4), "");
  Written w;
  EXPECT_THROW(NetGlobal::WriteCharArray(w.writer, "a", 256), SerializerError);
  // The limit of 255 applies to the text as well as to the field, so a long text is refused even
  // where only four bytes of it would be written.
  EXPECT_THROW(NetGlobal::WriteCharArray(w.writer, std::string(256, 'a'), 4), SerializerError);
  EXPECT_THROW(NetGlobal::ReadCharArray(ab.reader, 300), SerializerError);
}

TEST(CharArray, AShortReadKeepsWhatTheScratchHeld) {
  Reading first({0x61, 0x62, 0x63, 0});
  EXPECT_EQ(NetGlobal::ReadCharArray(first.reader, 4), "abc");
  // The scratch buffer outlives the reader. The first read left 61 62 63 00 in it, and this one
  // has a single byte to put over the front, giving 78 62 63 00, or "xbc". A result can thus
  // depend on an earlier call when the payload is shorter than the field.
  Reading shorter({0x78});
  EXPECT_EQ(NetGlobal::ReadCharArray(shorter.reader, 4), "xbc");
}

TEST(NetGlobalText, ByteAndUtf8Buffers) {
  Bytes ab0c = {0x41, 0x42, 0, 0x43};
  EXPECT_EQ(NetGlobal::ByteBuffToString(ab0c), "AB");
  EXPECT_EQ(NetGlobal::ByteBuffToString(Bytes{0xE9}), "\xC3\xA9");  // the byte is the character code
  Bytes buff(4, 0xEE);
  // The reverse direction stores one byte per character code, so the two UTF-8 bytes of U+00E9
  // become 0xE9. No closing zero is added and the rest of the buffer is left as it was.
  NetGlobal::StringToByteBuff("\xC3\xA9z", buff);
  EXPECT_EQ(buff, (Bytes{0xE9, 0x7A, 0xEE, 0xEE}));
  Bytes utf8(8, 0);
  NetGlobal::StringToUTF8ByteBuff("\xE4\xB8\xAD", utf8);
  EXPECT_EQ(Bytes(utf8.begin(), utf8.begin() + 3), (Bytes{0xE4, 0xB8, 0xAD}));
  // Three bytes do not fit in two; the UTF-8 form throws instead of cutting the text.
  Bytes tiny(2);
  EXPECT_THROW(NetGlobal::StringToUTF8ByteBuff("abc", tiny), SerializerError);
  EXPECT_EQ(NetGlobal::UTF8ByteBuffToString(utf8, 3), "\xE4\xB8\xAD");
  Bytes many(300, 'a');
  EXPECT_EQ(NetGlobal::UTF8ByteBuffToString(many, 255).size(), 255u);
  EXPECT_THROW(NetGlobal::UTF8ByteBuffToString(many, 256), SerializerError);
}

TEST(GenericSerializer, WritesEachRegisteredTypeInItsForm) {
  struct Case {
    const char* what;
    NetValue value;
    Bytes bytes;
  };
  // Each case gets its own writer, so a plain text always lands at table position 0. Signed bytes,
  // characters and absent values write nothing and raise no error, so a reader must not expect a
  // place for them.
  const std::vector<Case> cases = {
      {"bool", true, {1}},
      {"byte", uint8_t{200}, {200}},
      {"short", int16_t{-2}, {0xFE, 0xFF}},
      {"ushort", uint16_t{0x1234}, {0x34, 0x12}},
      {"int", int32_t{-1}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"uint", uint32_t{7}, {7, 0, 0, 0}},
      {"ulong", uint64_t{1}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"long", int64_t{2}, {2, 0, 0, 0, 0, 0, 0, 0}},
      {"float", 1.0f, {0, 0, 0x80, 0x3F}},
      {"double", 1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"text", std::string("hi"), {0, 0, 0, 0, 2, 0, 0, 0}},
      {"empty text", std::string(), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"utf8", NetUTF8String("hi"), {0x68, 0x69, 0}},
      {"char array", NetCharArrayString("hi", 3), {0x68, 0x69, 0}},
      {"sbyte", int8_t{5}, {}},
      {"char", u'x', {}},
      {"absent", std::monostate{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Written w;
    GenericSerializer::Instance().SerializerObject(&w.writer, c.value);
    EXPECT_EQ(w.Payload(), c.bytes);
  }
  // Without a serializer nothing is even converted: a value that would overflow raises nothing.
  EXPECT_NO_THROW(GenericSerializer::Instance().SerializerObject(nullptr, uint32_t{2147483648u}));
}

TEST(GenericSerializer, OverflowingConversionsFailAndWriteNothing) {
  struct Case {
    NetValue value;
    Bytes bytes;  // empty: the conversion fails
  };
  // The accepted ranges are narrower than the types: an unsigned 32-bit value must fit a signed
  // one, so 2147483647 is the last to pass, and a signed 64-bit value must not be negative. What
  // passes keeps its usual little-endian bytes.
  const std::vector<Case> cases = {
      {uint32_t{2147483647u}, {0xFF, 0xFF, 0xFF, 0x7F}},
      {uint32_t{2147483648u}, {}},
      {int64_t{-1}, {}},
      {int64_t{0}, Bytes(8, 0)},
      {int64_t{INT64_MAX}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    Written w;
    if (c.bytes.empty()) {
      EXPECT_THROW(GenericSerializer::Instance().SerializerObject(&w.writer, c.value), SerializerError);
    } else {
      GenericSerializer::Instance().SerializerObject(&w.writer, c.value);
    }
    // Checked on both paths: after a failed conversion the expected bytes are empty, so nothing
    // may have reached the stream before the throw.
    EXPECT_EQ(w.Payload(), c.bytes);
  }
}

}  // namespace
