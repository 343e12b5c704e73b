#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FormatType.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// Parsers that read values out of a range of a text without cutting substrings first.
//
// A range is iBegin (first position) to iEnd (one past the last), in UTF-16 code units;
// positions in results are positions in p. A position outside the text holds no character:
// a rule that looks there finds no match and reads nothing, so any range is safe to pass.
// iBegin is meant to be 0 or more; SkipSpaceChar answers -1 for a negative one.
//
// Parsers report no errors: unreadable input gives 0, false, an empty text or a zero
// vector. Only Format raises (std::invalid_argument) when a name or a piece does not convert.
// Running out of memory is never an answer: it throws (std::bad_alloc, or std::runtime_error
// for a comparison that ICU could not make).
class StringUtility {
 public:
  // a sorts before b in the "en-us" culture's ordering.
  static bool CompareText(std::u16string_view a, std::u16string_view b);

  // Space, tab, carriage return and line feed.
  static bool IsSpaceChar(char16_t c);

  // Start of the next line: past the first CR or LF in the range, and past an LF right
  // after it inside the range; iEnd without a break; -1 for an empty range.
  static int FindLinePos(std::u16string_view p, int iBegin, int iEnd);

  // str without spaces and tabs (line breaks stay). Built in CoreGlobal::s_strBuilder:
  // main thread only.
  static std::u16string RemoveSpaceChar(std::u16string_view str);

  static int SkipSpaceChar(std::u16string_view p, int iBegin, int iEnd);
  static int FindCharPos(std::u16string_view p, int iBegin, int iEnd, char16_t find);
  static int FindSpaceChar(std::u16string_view p, int iBegin, int iEnd);

  // The next token, ended by charTag or a blank; iNextPos moves past the charTag that ends
  // it and is left alone when none follows. A token that runs to iEnd without a terminator
  // is empty. A token in double quotes comes back without them.
  static std::u16string Substring(std::u16string_view p, int iBegin, int iEnd, char16_t charTag,
                                  int& iNextPos);
  // The range without leading and trailing blanks, and without surrounding double quotes.
  static std::u16string Substring(std::u16string_view p, int iBegin, int iEnd);
  // As the tagged Substring, but charTag and blanks inside single or double quotes do not
  // end the token.
  static std::u16string SubstringSafe(std::u16string_view p, int iBegin, int iEnd,
                                      char16_t charTag, int& iNextPos);

  // "true" in any mix of case, filling the rest of the range after leading blanks.
  static bool ToBool(std::u16string_view p, int iBegin, int iEnd);
  // Hexadecimal, with or without 0x, wrapping at 32 bits.
  static uint32_t ToUInt(std::u16string_view p, int iBegin, int iEnd);
  // Decimal with an optional leading '-', wrapping at 32 bits.
  static int32_t ToInt(std::u16string_view p, int iBegin, int iEnd);
  // Every character after the sign counts as a digit (its code minus '0'); the last '.'
  // says how many of them are decimals.
  static float ToFloat(std::u16string_view p, int iBegin, int iEnd);

  // Every position of CharTag in the range, then iEnd unless the text holds CharTag there.
  static std::vector<int> Split(std::u16string_view p, int iBegin, int iEnd, char16_t CharTag);

  // "tag,x,y" and "tag,x,y,z" over the first Length characters: the field before the first
  // comma is ignored; any other number of commas gives zeros. iPosIndex is not used.
  static engine::Vector2 ToVector2(std::u16string_view str, int iPosIndex, int Length);
  static engine::Vector3 ToVector3(std::u16string_view str, int iPosIndex, int Length);

  // strSource without // and /* */ comments outside quotes. A line comment runs to a CR
  // (and an LF right after it) and takes that break with it. Built in
  // CoreGlobal::s_strBuilder: main thread only.
  static std::u16string RemoveComments(std::u16string_view strSource);

  // str converted to type; none for an empty str (unless type is the string type) and for
  // an array of a type without a text conversion. Throws std::invalid_argument when an
  // enumeration has no member of that name or an array piece does not convert.
  static std::optional<FormatValue> Format(std::u16string_view str, const FormatType& type);
};
