#include "common/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, ConvertsBothWaysAndReplacesIllFormedText) {
  struct Case { std::string_view utf8; std::u16string_view utf16; };
  const Case roundTrips[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xe5\x9c\xb0\xe5\x9b\xbe", u"\u5730\u56fe"},          // 地图: one unit each
      {"\xf0\x9f\x99\x82", u"\U0001F642"},                     // two units, a surrogate pair
      {std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
  };
  for (const Case& c : roundTrips) {
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
    EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
  }
  EXPECT_EQ(Utf16::FromUtf8("a\xff" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf16::FromUtf8("\xe5\x9c"), u"\uFFFD");
  // Half of a pair, as a range cut through it leaves.
  EXPECT_EQ(Utf16::ToUtf8(std::u16string_view(u"\U0001F642x", 3).substr(1)), "\xef\xbf\xbdx");
  // One replacement per maximal ill-formed part: a cut sequence is one, an encoded surrogate three.
  EXPECT_EQ(Utf16::FromUtf8("\xf0\x9f\x99" "a"), u"\uFFFDa");
  EXPECT_EQ(Utf16::FromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");
  // An encoder that is not flushed keeps a trailing high surrogate back.
  EXPECT_EQ(Utf16::ToUtf8(u"x\xD83D", false), "x");
  EXPECT_EQ(Utf16::ToUtf8(u"x\xD83D", true), "x\xef\xbf\xbd");
}

TEST(Utf16, SanitizesUtf8IntoABoundedBuffer) {
  const std::string_view in("a\xff\xe5\x9c\xb0", 5);  // a, a bad byte, 地
  EXPECT_EQ(Utf16::DecodeUtf8(reinterpret_cast<const uint8_t*>(in.data()), in.size()), "a\xef\xbf\xbd\xe5\x9c\xb0");
  uint8_t out[5] = {};
  // Seven bytes are needed; only the characters that fit whole are written.
  EXPECT_EQ(Utf16::SanitizeUtf8(in, out, sizeof out), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "a\xef\xbf\xbd");
  EXPECT_EQ(out[4], 0);
}

}  // namespace
