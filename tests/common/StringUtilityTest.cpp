#include "common/StringUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/CoreGlobal.h"
#include "common/Utf16.h"

namespace {

using SU = StringUtility;

std::string U8(std::u16string_view s) { return Utf16::ToUtf8(s); }

// One range of one text, for the parsers that take (p, iBegin, iEnd).
struct Range {
  std::u16string_view p;
  int begin;
  int end;
};
std::string Describe(const Range& r) { return "\"" + U8(r.p) + "\" [" + std::to_string(r.begin) + ", " + std::to_string(r.end) + ")"; }

TEST(StringUtilityScan, BlanksAreExactlySpaceTabCrLf) {
  for (char16_t c : {u' ', u'\t', u'\r', u'\n'}) EXPECT_TRUE(SU::IsSpaceChar(c)) << int(c);
  for (char16_t c : {u'\v', u'\f', u'\0', u'a', u'\u00a0', u'\u3000'}) EXPECT_FALSE(SU::IsSpaceChar(c)) << int(c);
}

TEST(StringUtilityScan, FindLinePos) {
  struct Case { Range r; int expected; };
  const Case cases[] = {
      {{u"ab\r\ncd", 0, 6}, 4},
      {{u"ab\n\ncd", 0, 6}, 4},   // LF LF is one break too
      {{u"ab\n\rcd", 0, 6}, 3},   // LF CR is not
      {{u"ab\rcd", 0, 5}, 3},
      {{u"ab\r\n", 0, 3}, 3},     // the LF lies outside the range
      {{u"abc", 0, 3}, 3},
      {{u"a\nb\nc", 2, 5}, 4},
      {{u"ab\r", 0, 50}, 3},      // range past the end of the text
      {{u"abc", 0, 50}, 50},
      {{u"abc", 2, 2}, -1},
      {{u"abc", 3, 1}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SU::FindLinePos(c.r.p, c.r.begin, c.r.end), c.expected) << Describe(c.r);
}

TEST(StringUtilityScan, SkipFindCharAndFindSpace) {
  struct Case { Range r; int skip; int findComma; int findSpace; };
  const Case cases[] = {
      {{u" \t\r\nx, y", 0, 8}, 4, 5, 0},
      {{u"ab, c", 0, 5}, 0, 2, 3},
      {{u"ab, c", 3, 5}, 4, 5, 3},
      {{u"\v,", 0, 2}, 0, 1, 2},      // a control character other than the four is not blank
      {{u"   ", 0, 3}, 3, 3, 0},
      {{u"  ", 0, 9}, 9, 9, 0},       // nothing past the text matches
      {{u"x", 2, 1}, 1, 1, 1},        // an inverted range is empty
      {{u"a b,", -3, 4}, -1, 3, 1},   // a negative start: skipping answers -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.r));
    EXPECT_EQ(SU::SkipSpaceChar(c.r.p, c.r.begin, c.r.end), c.skip);
    EXPECT_EQ(SU::FindCharPos(c.r.p, c.r.begin, c.r.end, u','), c.findComma);
    EXPECT_EQ(SU::FindSpaceChar(c.r.p, c.r.begin, c.r.end), c.findSpace);
  }
}

TEST(StringUtilityText, RemoveSpaceCharKeepsLineBreaksAndUsesTheSharedBuilder) {
  CoreGlobal::s_strBuilder = u"left over";
  EXPECT_EQ(SU::RemoveSpaceChar(u" a b\tc\r\nd "), u"abc\r\nd");
  EXPECT_EQ(CoreGlobal::s_strBuilder, u"abc\r\nd");
  EXPECT_EQ(SU::RemoveSpaceChar(u""), u"");
  EXPECT_EQ(CoreGlobal::s_strBuilder, u"");
}

struct TokenCase {
  Range r;
  int nextBefore;
  std::u16string_view token;
  int nextAfter;
};

// Each case cut with the tag ',' and iNextPos starting at nextBefore.
template <size_t N>
void ExpectTokens(std::u16string (*cut)(std::u16string_view, int, int, char16_t, int&), const TokenCase (&cases)[N]) {
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(Describe(c.r));
    int next = c.nextBefore;
    EXPECT_EQ(U8(cut(c.r.p, c.r.begin, c.r.end, u',', next)), U8(c.token));
    EXPECT_EQ(next, c.nextAfter);
  }
}

TEST(StringUtilityTokens, TaggedSubstring) {
  const TokenCase cases[] = {
      {{u"abc, def", 0, 8}, -1, u"abc", 4},
      {{u"abc, def", 4, 8}, 4, u"", 4},           // no terminator after def: empty, iNextPos kept
      {{u"\"a b\",x", 0, 7}, -1, u"\"a", 6},      // stops at the blank inside the quotes
      {{u"  \"q\" ,z", 0, 8}, -1, u"q", 7},       // quotes stripped, next past the later tag
      {{u"\"\",x", 0, 4}, -1, u"", 3},            // two quotes strip to nothing
      {{u"\"x,y", 0, 4}, -1, u"\"x", 3},          // one quote is kept
      {{u",x", 0, 2}, -1, u"", 1},                // tag at the start: empty token, next past it
      {{u"abc", 0, 3}, 7, u"", 7},
      {{u"a b", 0, 3}, 7, u"a", 7},               // ended by a blank, no tag after it
      {{u"ab,cd,ef", 3, 8}, 0, u"cd", 6},
      {{u"ab,", 0, 40}, 0, u"ab", 3},             // range past the end of the text
  };
  ExpectTokens(&SU::Substring, cases);
}

TEST(StringUtilityTokens, SubstringSafeRespectsQuotes) {
  const TokenCase cases[] = {
      {{u"\"a b\",x", 0, 7}, -1, u"a b", 6},
      {{u"'a,b' c,d", 0, 9}, -1, u"'a,b'", 8},    // single quotes guard but are not stripped
      {{u"x \"a,b\",c", 0, 9}, -1, u"x", 8},      // the search for the tag skips quoted ones
      {{u"\"a'b\",c", 0, 7}, -1, u"", -1},       // the flags are independent: ' stays open
      {{u"\"abc,def", 0, 8}, -1, u"", -1},        // an open quote runs to the end: empty
      {{u"abc, def", 4, 8}, 4, u"", 4},
      {{u"  k ,v", 0, 6}, -1, u"k", 5},
  };
  ExpectTokens(&SU::SubstringSafe, cases);
}

TEST(StringUtilityTokens, TrimmedSubstring) {
  struct Case { Range r; std::u16string_view expected; };
  const Case cases[] = {
      {{u"  abc \t\r\n", 0, 9}, u"abc"},
      {{u" \"a b\" ", 0, 7}, u"a b"},
      {{u"\"", 0, 1}, u"\""},
      {{u"   ", 0, 3}, u""},
      {{u"x  y", 1, 3}, u""},
      {{u"ab cd", 1, 5}, u"b cd"},
      {{u"", 0, 0}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(SU::Substring(c.r.p, c.r.begin, c.r.end)), U8(c.expected)) << Describe(c.r);
}

// Whole-text ranges, the common case for the number parsers.
Range Whole(std::u16string_view p) { return {p, 0, static_cast<int>(p.size())}; }

TEST(StringUtilityNumbers, ToBool) {
  struct Case { Range r; bool expected; };
  const Case cases[] = {
      {Whole(u"true"), true},   {Whole(u"TRUE"), true},    {Whole(u"  TrUe"), true},
      {Whole(u"true "), false}, {Whole(u"tabc"), false},   {Whole(u"1"), false},
      {Whole(u"false"), false}, {Whole(u""), false},       {Whole(u"tru"), false},
      {{u"xtruex", 1, 5}, true},
      {{u"true", 0, 8}, false},  // the four letters must fill the range
  };
  for (const Case& c : cases) EXPECT_EQ(SU::ToBool(c.r.p, c.r.begin, c.r.end), c.expected) << Describe(c.r);
}

TEST(StringUtilityNumbers, ToUIntReadsHexadecimal) {
  struct Case { Range r; uint32_t expected; };
  const Case cases[] = {
      {Whole(u"0x1F"), 31u},        {Whole(u"1F"), 31u},          {Whole(u"10"), 16u},
      {Whole(u"0X10"), 16u},        {Whole(u"  ff"), 255u},       {Whole(u"FFFFFFFF"), 0xFFFFFFFFu},
      {Whole(u"100000001"), 1u},    {Whole(u"1G2"), 1u},          {Whole(u"x1"), 0u},
      {Whole(u"0x"), 0u},           {Whole(u""), 0u},             {Whole(u" \t"), 0u},
      {Whole(u"-1"), 0u},
      {{u"12345", 1, 3}, 0x23u},
      {{u"ab", 0, 30}, 0xABu},
  };
  for (const Case& c : cases) EXPECT_EQ(SU::ToUInt(c.r.p, c.r.begin, c.r.end), c.expected) << Describe(c.r);
}

TEST(StringUtilityNumbers, ToIntReadsDecimal) {
  struct Case { Range r; int32_t expected; };
  const Case cases[] = {
      {Whole(u"  -42abc"), -42},      {Whole(u"--4"), 0},            {Whole(u"+5"), 0},
      {Whole(u"- 5"), 0},             {Whole(u"007"), 7},            {Whole(u""), 0},
      {Whole(u"2147483647"), std::numeric_limits<int32_t>::max()},
      {Whole(u"2147483648"), std::numeric_limits<int32_t>::min()},  // wraps
      {Whole(u"-2147483648"), std::numeric_limits<int32_t>::min()},
      {Whole(u"4294967297"), 1},
      {{u"123456", 1, 3}, 23},
      {{u"-8", 0, 1}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SU::ToInt(c.r.p, c.r.begin, c.r.end), c.expected) << Describe(c.r);
}

TEST(StringUtilityNumbers, ToFloatCountsEveryCharacterAsADigit) {
  struct Case { Range r; float expected; };
  const Case cases[] = {
      {Whole(u"3.25"), 3.25f},
      {Whole(u"-0.5"), -0.5f},
      {Whole(u"1.5 "), 1.34f},        // the blank adds the digit 32 - 48 = -16
      {Whole(u"  12"), 12.0f},
      {Whole(u".5"), 0.5f},
      {Whole(u"1.2.5"), 12.5f},       // the last point decides the decimals
      {Whole(u"a"), 49.0f},
      {Whole(u"1e2"), 1 * 100 + 53 * 10 + 2},
      {{u"9.75xx", 0, 4}, 9.75f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SU::ToFloat(c.r.p, c.r.begin, c.r.end), c.expected) << Describe(c.r);

  // Nothing after the sign: zero, negative with a sign.
  for (std::u16string_view p : {u"", u"   "}) EXPECT_FALSE(std::signbit(SU::ToFloat(p, 0, static_cast<int>(p.size()))));
  EXPECT_EQ(SU::ToFloat(u" -", 0, 2), 0.0f);
  EXPECT_TRUE(std::signbit(SU::ToFloat(u" -", 0, 2)));
  // Far too many digits: infinity, not undefined behaviour.
  std::u16string many(400, u'9');
  EXPECT_TRUE(std::isinf(SU::ToFloat(many, 0, static_cast<int>(many.size()))));
}

TEST(StringUtilityNumbers, Split) {
  struct Case { Range r; std::vector<int> expected; };
  const Case cases[] = {
      {Whole(u"a,b,c"), {1, 3, 5}},
      {Whole(u"a,b,"), {1, 3, 4}},
      {{u"a,b,", 0, 3}, {1}},        // the text holds the tag at iEnd: not added
      {Whole(u""), {0}},
      {Whole(u",,"), {0, 1, 2}},
      {{u"x,y,z", 2, 5}, {3, 5}},
      {{u"a,b", 0, 10}, {1, 10}},
      {{u"a,b", 2, 1}, {}},         // empty range, and the text holds the tag at iEnd
  };
  for (const Case& c : cases) EXPECT_EQ(SU::Split(c.r.p, c.r.begin, c.r.end, u','), c.expected) << Describe(c.r);
}

TEST(StringUtilityNumbers, Vectors) {
  struct Case2 { std::u16string_view s; engine::Vector2 expected; };
  const Case2 cases2[] = {
      {u"p,1.5,2", {1.5f, 2}}, {u"1.5,2", {0, 0}}, {u"p,1,2,3", {0, 0}}, {u",-3,0.25", {-3, 0.25f}}, {u"", {0, 0}},
  };
  for (const Case2& c : cases2) EXPECT_EQ(SU::ToVector2(c.s, 99, static_cast<int>(c.s.size())), c.expected) << U8(c.s);

  struct Case3 { std::u16string_view s; engine::Vector3 expected; };
  const Case3 cases3[] = {
      {u"v,1,2,3", {1, 2, 3}}, {u"v,1,2", {0, 0, 0}}, {u"v,1,2,3,4", {0, 0, 0}}, {u"v,-1.5,,4", {-1.5f, 0, 4}},
  };
  for (const Case3& c : cases3) EXPECT_EQ(SU::ToVector3(c.s, 0, static_cast<int>(c.s.size())), c.expected) << U8(c.s);

  // Only the first Length characters count.
  EXPECT_EQ(SU::ToVector2(u"p,1,2xyz", 0, 5), (engine::Vector2{1, 2}));
}

TEST(StringUtilityText, RemoveComments) {
  struct Case { std::u16string_view in; std::u16string_view out; };
  const Case cases[] = {
      {u"x/*c*/y", u"xy"},
      {u"a // c\r\nb", u"a b"},
      {u"a//c\rb", u"ab"},
      {u"a // c\nb", u"a "},               // a lone LF does not end a line comment
      {u"s = \"//x\"", u"s = \"//x\""},    // inside quotes: unchanged
      {u"'/*' x", u"'/*' x"},
      {u"a/*/b*/c", u"ac"},                // the opening star does not close the comment
      {u"/**/", u""},
      {u"//x", u""},
      {u"a /* open", u"a "},               // ends inside a comment: the rest is dropped
      {u"/* open", u"/* open"},            // ...unless the text began with it
      {u"/*a*/b/*c", u"b"},
      {u"x/", u"x/"},
      {u"p/q", u"p/q"},
      {u"a\"/*\"/*b*/c", u"a\"/*\"c"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(SU::RemoveComments(c.in)), U8(c.out)) << U8(c.in);
}

TEST(StringUtilityText, CompareTextOrdersAsEnUs) {
  struct Case { std::u16string_view a, b; bool before; };
  const Case cases[] = {
      {u"a", u"b", true},          {u"b", u"a", false},        {u"a", u"a", false},
      {u"a", u"B", true},          // not the code-unit order, where 'B' < 'a'
      {u"apple", u"Apple", true},  {u"Apple", u"apple", false},
      {u"resume", u"résumé", true}, {u"résumé", u"resumes", true},
      {u"10", u"9", true},         {u"", u"a", true},          {u"a", u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SU::CompareText(c.a, c.b), c.before) << U8(c.a) << " < " << U8(c.b);
}


FormatType Colours() {
  return FormatType::Enumeration({{u"Red", 1}, {u"Green", 2}, {u"RED", 3}});
}

TEST(StringUtilityFormat, ScalarsAndEnumerations) {
  using K = FormatType::Kind;
  struct Case { std::u16string_view str; FormatType type; std::optional<FormatValue> expected; };
  const Case cases[] = {
      {u"abc", FormatType::Scalar(K::String), FormatValue(std::u16string(u"abc"))},
      {u"", FormatType::Scalar(K::String), FormatValue(std::u16string())},
      {u"", FormatType::Scalar(K::Int), std::nullopt},
      {u"", Colours(), std::nullopt},
      {u"0x1F", FormatType::Scalar(K::UInt), FormatValue(31u)},
      {u"ff", FormatType::Scalar(K::UInt), FormatValue(255u)},
      {u" -7x", FormatType::Scalar(K::Int), FormatValue(-7)},
      {u"2.5", FormatType::Scalar(K::Float), FormatValue(2.5f)},
      {u"TRUE", FormatType::Scalar(K::Bool), FormatValue(true)},
      {u"yes", FormatType::Scalar(K::Bool), FormatValue(false)},
      {u"p,1.5,2", FormatType::Scalar(K::Vector2), FormatValue(engine::Vector2{1.5f, 2})},
      {u"green", Colours(), FormatValue(EnumMember{u"Green", 2})},
      {u"red", Colours(), FormatValue(EnumMember{u"Red", 1})},   // the first that differs only in case
      {u"RED", Colours(), FormatValue(EnumMember{u"RED", 3})},   // an exact spelling first
      {u"1;2", FormatType::ArrayOf(K::Vector2), std::nullopt},    // no conversion for the pieces
  };
  for (const Case& c : cases) EXPECT_EQ(SU::Format(c.str, c.type), c.expected) << U8(c.str);
}

TEST(StringUtilityFormat, ArraysConvertEveryPieceStrictly) {
  using K = FormatType::Kind;
  struct Case { std::u16string_view str; K kind; FormatValue expected; };
  const Case cases[] = {
      {u"1;2;3", K::Int, std::vector<int32_t>{1, 2, 3}},
      {u" 1; +2 ;-3\t", K::Int, std::vector<int32_t>{1, 2, -3}},
      {u"2147483647;-2147483648", K::Int, std::vector<int32_t>{2147483647, -2147483647 - 1}},
      {u"4294967295", K::UInt, std::vector<uint32_t>{4294967295u}},
      {u"0.5;1e3;-2", K::Float, std::vector<float>{0.5f, 1000, -2}},
      {u"true;False; TRUE ", K::Bool, std::vector<bool>{true, false, true}},
      {u"a;;b;", K::String, std::vector<std::u16string>{u"a", u"", u"b", u""}},
      {u"x", K::String, std::vector<std::u16string>{u"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SU::Format(c.str, FormatType::ArrayOf(c.kind)), c.expected) << U8(c.str);

  struct Bad { std::u16string_view str; K kind; std::string_view message; };
  const Bad bad[] = {
      {u"1;;3", K::Int, "piece 2 \"\" is not a valid int"},
      {u"0x10", K::Int, "piece 1 \"0x10\" is not a valid int"},
      {u"2147483648", K::Int, "is not a valid int"},
      {u"+-1", K::Int, "is not a valid int"},
      {u"1 2", K::Int, "is not a valid int"},
      {u"-1", K::UInt, "is not a valid uint"},
      {u"1;abc", K::Float, "piece 2 \"abc\" is not a valid float"},
      {u"1e999", K::Float, "is not a valid float"},
      {u"１", K::Int, "is not a valid int"},   // a full-width digit is not a digit here
      {u"yes", K::Bool, "is not a valid bool"},
  };
  for (const Bad& b : bad) {
    try {
      SU::Format(b.str, FormatType::ArrayOf(b.kind));
      ADD_FAILURE() << U8(b.str) << " converted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string_view(e.what()).find(b.message), std::string_view::npos) << e.what();
    }
  }
}

TEST(StringUtilityFormat, UnknownMemberNameRaises) {
  try {
    SU::Format(u"purple", Colours());
    ADD_FAILURE() << "purple converted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Format: \"purple\" is not a member of the enumeration");
  }
}

TEST(StringUtilityFormat, TypeNames) {
  using K = FormatType::Kind;
  struct Case { std::string_view name; std::optional<K> kind; bool array; };
  const Case cases[] = {
      {"string", K::String, false}, {"int", K::Int, false},     {"uint", K::UInt, false},
      {"float", K::Float, false},   {"bool", K::Bool, false},   {"Vector2", K::Vector2, false},
      {"string[]", K::String, true}, {"int[]", K::Int, true},   {"uint[]", K::UInt, true},
      {"float[]", K::Float, true},  {"bool[]", K::Bool, true},
      {"Vector2[]", std::nullopt, false}, {"Int", std::nullopt, false}, {"double", std::nullopt, false},
      {"int[][]", std::nullopt, false},   {"[]", std::nullopt, false},  {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::optional<FormatType> t = FormatType::FromName(c.name);
    ASSERT_EQ(t.has_value(), c.kind.has_value()) << c.name;
    if (!t) continue;
    EXPECT_EQ(t->kind, *c.kind) << c.name;
    EXPECT_EQ(t->isArray, c.array) << c.name;
  }
}

}  // namespace
