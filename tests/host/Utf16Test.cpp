#include "host/Utf16.h"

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
}

}  // namespace
