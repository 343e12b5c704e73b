/*
 * Reads numbers, flags, vectors and tokens out of ranges of UTF-16 text, strips comments and
 * blanks, and converts whole strings to a requested type. Range access goes mostly through At,
 * FindIn and Slice, which check bounds in 64-bit arithmetic, so the parsers can look one position
 * ahead without a check of their own. Format is the entry for typed values: single values go to
 * the lenient parsers, array pieces to a strict conversion that throws. RemoveSpaceChar and
 * RemoveComments share one global builder and return copies.
 */
#include "common/StringUtility.h"

#include <fmt/format.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "common/CoreGlobal.h"
#include "common/Utf16.h"

namespace {

// Lies outside the values of char16_t, so comparing it with a character, even U+0000, never
// matches.
constexpr int kNoChar = -1;

// The character at position i, or kNoChar outside the text.
int At(std::u16string_view p, int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(p.size()) ? p[static_cast<size_t>(i)] : kNoChar;
}

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first position in [from, iEnd) whose character satisfies pred, else iEnd. Only
// positions inside the text can match, so the scan never leaves it.
template <class Pred>
int64_t FindIn(std::u16string_view p, int64_t from, int iEnd, Pred pred) {
  int64_t last = std::min<int64_t>(iEnd, static_cast<int64_t>(p.size()));
  for (int64_t k = std::max<int64_t>(from, 0); k < last; ++k)
    if (pred(p[static_cast<size_t>(k)])) return k;
  return iEnd;
}

// The characters of [from, to) that lie inside the text.
std::u16string_view Slice(std::u16string_view p, int64_t from, int64_t to) {
  int64_t size = static_cast<int64_t>(p.size());
  from = std::clamp<int64_t>(from, 0, size);
  to = std::clamp<int64_t>(to, from, size);
  return p.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

std::u16string StripQuotes(std::u16string_view token) {
  // The length test keeps a lone quote, which is both front and back, from being cut.
  if (token.size() >= 2 && token.front() == u'"' && token.back() == u'"')
    token = token.substr(1, token.size() - 2);
  return std::u16string(token);
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int WholeLength(std::u16string_view s) {
  return static_cast<int>(std::min<size_t>(s.size(), std::numeric_limits<int>::max()));
}

// Quote state shared by SubstringSafe and RemoveComments: double and single quotes each
// toggle their own flag, independently of the other.
struct QuoteState {
  bool inDouble = false;
  bool inSingle = false;
  // Whether c was a quote (and toggled its flag).
  bool Toggle(int c) {
    // An apostrophe inside double quotes counts too: after "it's", quotes included, inSingle is
    // still set, so Clear stays false until another apostrophe comes.
    if (c == '"') return inDouble = !inDouble, true;
    if (c == '\'') return inSingle = !inSingle, true;
    return false;
  }
  bool Clear() const { return !inDouble && !inSingle; }
};

// --- the standard conversion of one array piece ------------------------------------------

std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The piece as ASCII for from_chars, with a leading '+' dropped; none when it holds other
// characters or a '+' followed by another sign.
std::optional<std::string> NumberText(std::u16string_view piece) {
  piece = TrimBlanks(piece);
  // from_chars accepts no leading '+'. The sign test after dropping it stops "+-5" from being read
  // as -5.
  if (!piece.empty() && piece.front() == u'+') {
    piece.remove_prefix(1);
    if (piece.empty() || piece.front() == u'-' || piece.front() == u'+') return std::nullopt;
  }
  std::string ascii;
  ascii.reserve(piece.size());
  for (char16_t c : piece) {
    // Narrowing would turn some other characters into digits: U+0131 would become 0x31, '1'.
    if (c > 127) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

template <class T>
std::optional<T> ParseNumber(std::u16string_view piece) {
  std::optional<std::string> text = NumberText(piece);
  if (!text || text->empty()) return std::nullopt;
  T value{};
  const char* end = text->data() + text->size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(text->data(), end, value, std::chars_format::general);
  else
    r = std::from_chars(text->data(), end, value, 10);
  // The whole piece must be used: "12a" stops at 'a' and gives none, as does a value outside T's
  // range.
  if (r.ec != std::errc{} || r.ptr != end) return std::nullopt;
  return value;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::optional<bool> ParseBool(std::u16string_view piece) {
  piece = TrimBlanks(piece);
  if (EqualsIgnoringAsciiCase(piece, u"true")) return true;
  if (EqualsIgnoringAsciiCase(piece, u"false")) return false;
  return std::nullopt;
}

template <class T, class Convert>
std::vector<T> ConvertPieces(std::u16string_view str, std::string_view typeName, Convert convert) {
  std::vector<T> values;
  size_t from = 0;
  for (size_t index = 1;; ++index) {
    // A semicolon always starts another piece, so "1;2;" has a third, empty one: numbers and bool
    // reject it, strings keep it as an empty text.
    size_t semicolon = str.find(u';', from);
    std::u16string_view piece = str.substr(from, semicolon == str.npos ? str.npos : semicolon - from);
    std::optional<T> value = convert(piece);
    if (!value)
      throw std::invalid_argument(fmt::format("Format: piece {} \"{}\" is not a valid {}", index,
                                              Utf16::ToUtf8(piece), typeName));
    values.push_back(std::move(*value));
    if (semicolon == str.npos) return values;
    from = semicolon + 1;
  }
}

// ICU's failure (out of memory, most likely) is an error of the call, never an answer.
void CheckIcu(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + " failed: " + u_errorName(status));
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t order = u_strCaseCompare(a.data(), WholeLength(a), b.data(), WholeLength(b),
                                   U_FOLD_CASE_DEFAULT, &status);
  CheckIcu(status, "comparing texts ignoring case");
  return order == 0;
}

// An exact spelling wins over one that differs only in case, so members that differ only
// in case stay reachable.
const EnumMember* FindMember(const std::vector<EnumMember>& members, std::u16string_view name) {
  for (const EnumMember& m : members)
    if (m.name == name) return &m;
  for (const EnumMember& m : members)
    if (SameIgnoringCase(m.name, name)) return &m;
  return nullptr;
}

const icu::Collator& EnUsCollator() {
  // Created once; comparing through a const collator is safe from any thread.
  static const std::unique_ptr<const icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("en", "US"), status));
    // A throw leaves the static unset, so the next call tries to create the collator again.
    if (U_FAILURE(status) || !c)
      throw std::runtime_error(std::string("cannot create the en-us collator: ") + u_errorName(status));
    return std::unique_ptr<const icu::Collator>(std::move(c));
  }();
  return *collator;
}

}  // namespace

bool StringUtility::CompareText(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult order =
      EnUsCollator().compare(a.data(), WholeLength(a), b.data(), WholeLength(b), status);
  CheckIcu(status, "CompareText");
  // Strictly less: texts that the collator ranks equal give false in both directions, as a sort
  // predicate needs.
  return order == UCOL_LESS;
}

bool StringUtility::IsSpaceChar(char16_t c) { return IsBlank(c); }

int StringUtility::FindLinePos(std::u16string_view p, int iBegin, int iEnd) {
  if (iBegin >= iEnd) return -1;
  int64_t k = FindIn(p, iBegin, iEnd, [](int c) { return c == '\r' || c == '\n'; });
  if (k == iEnd) return iEnd;
  // In "a\r\nb" with iEnd 4 the CR is at 1 and the LF at 2, so the answer is 3; with iEnd 2 the LF
  // is out of range and the answer is 2.
  return static_cast<int>(k + 1 < iEnd && At(p, k + 1) == '\n' ? k + 2 : k + 1);
}

std::u16string StringUtility::RemoveSpaceChar(std::u16string_view str) {
  // The builder is cleared before str is read, so str must not be a view of it; the returned copy
  // survives later use of the builder.
  std::u16string& builder = CoreGlobal::s_strBuilder;
  builder.clear();
  for (char16_t c : str)
    if (c != u' ' && c != u'\t') builder.push_back(c);
  return builder;
}

int StringUtility::SkipSpaceChar(std::u16string_view p, int iBegin, int iEnd) {
  if (iBegin < 0) return -1;
  return static_cast<int>(FindIn(p, iBegin, iEnd, [](int c) { return !IsBlank(c); }));
}

int StringUtility::FindCharPos(std::u16string_view p, int iBegin, int iEnd, char16_t find) {
  return static_cast<int>(FindIn(p, iBegin, iEnd, [find](int c) { return c == find; }));
}

int StringUtility::FindSpaceChar(std::u16string_view p, int iBegin, int iEnd) {
  return static_cast<int>(FindIn(p, iBegin, iEnd, IsBlank));
}

// Finds the token first, then the place to continue. For "ab ,cd" with charTag ',' the blank at 2
// ends "ab", the tag is found at 3, and iNextPos becomes 4. An empty field, with charTag right at
// start, still moves iNextPos on, so a loop over fields makes progress.
std::u16string StringUtility::Substring(std::u16string_view p, int iBegin, int iEnd, char16_t charTag,
                                        int& iNextPos) {
  int64_t start = SkipSpaceChar(p, iBegin, iEnd);
  int64_t end = FindIn(p, start, iEnd, [charTag](int c) { return c == charTag || IsBlank(c); });
  // No terminator: setting end to start marks the token as empty, and the search below then finds
  // no charTag before iEnd.
  if (end == iEnd) end = start;
  if (At(p, end) == charTag) {
    iNextPos = static_cast<int>(end + 1);
  } else {
    int64_t tag = FindIn(p, end + 1, iEnd, [charTag](int c) { return c == charTag; });
    if (tag != iEnd) iNextPos = static_cast<int>(tag + 1);
  }
  if (end == start) return {};
  return StripQuotes(Slice(p, start, end));
}

std::u16string StringUtility::Substring(std::u16string_view p, int iBegin, int iEnd) {
  int64_t start = SkipSpaceChar(p, iBegin, iEnd);
  int64_t end = iEnd;
  while (end > start && IsBlank(At(p, end - 1))) --end;
  if (end <= start) return {};
  return StripQuotes(Slice(p, start, end));
}

std::u16string StringUtility::SubstringSafe(std::u16string_view p, int iBegin, int iEnd,
                                            char16_t charTag, int& iNextPos) {
  int64_t start = SkipSpaceChar(p, iBegin, iEnd);
  QuoteState quotes;
  // The predicate keeps state, so it relies on FindIn calling it once per position, in order. For
  // the text "a,b",c with its quotes, the comma at 2 is skipped and the one at 5 ends the token,
  // giving a,b and iNextPos 6.
  int64_t end = FindIn(p, start, iEnd, [&](int c) {
    return !quotes.Toggle(c) && quotes.Clear() && (c == charTag || IsBlank(c));
  });
  if (end == iEnd) end = start;
  if (At(p, end) == charTag) {
    iNextPos = static_cast<int>(end + 1);
  } else {
    // The first scan stops only outside quotes, so a cleared state is right at end. Without a
    // terminator this scan starts over from start, where the state was clear too.
    QuoteState fresh;
    int64_t tag = FindIn(p, end, iEnd, [&](int c) { return !fresh.Toggle(c) && fresh.Clear() && c == charTag; });
    if (tag != iEnd) iNextPos = static_cast<int>(tag + 1);
  }
  if (end == start) return {};
  return StripQuotes(Slice(p, start, end));
}

bool StringUtility::ToBool(std::u16string_view p, int iBegin, int iEnd) {
  int64_t start = SkipSpaceChar(p, iBegin, iEnd);
  // The word must end exactly at iEnd: " true" can match, "true " cannot.
  if (iEnd != start + 4) return false;
  static constexpr char16_t kLower[] = u"true";
  for (int i = 0; i < 4; ++i) {
    int c = At(p, start + i);
    if (c != kLower[i] && c != kLower[i] - 32) return false;
  }
  return true;
}

// Stops at the first character that is no hex digit. "0x1F" gives 1 * 16 + 15 = 31, and "12"
// without a prefix gives 18, not 12. With nine digits the first is shifted out.
uint32_t StringUtility::ToUInt(std::u16string_view p, int iBegin, int iEnd) {
  int64_t pos = SkipSpaceChar(p, iBegin, iEnd);
  if (At(p, pos) == '0' && (At(p, pos + 1) == 'x' || At(p, pos + 1) == 'X')) pos += 2;
  uint32_t value = 0;
  for (; pos < iEnd; ++pos) {
    int digit = HexDigit(At(p, pos));
    if (digit < 0) break;
    value = value * 16u + static_cast<uint32_t>(digit);
  }
  return value;
}

int32_t StringUtility::ToInt(std::u16string_view p, int iBegin, int iEnd) {
  int64_t pos = SkipSpaceChar(p, iBegin, iEnd);
  bool negative = pos < iEnd && At(p, pos) == '-';
  if (negative) ++pos;
  // Unsigned arithmetic makes the wrap defined: "4294967297" gives 1. It also lets "-2147483648"
  // through, whose magnitude does not fit in int32_t.
  uint32_t value = 0;
  for (; pos < iEnd; ++pos) {
    int c = At(p, pos);
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

float StringUtility::ToFloat(std::u16string_view p, int iBegin, int iEnd) {
  int64_t pos = SkipSpaceChar(p, iBegin, iEnd);
  bool negative = pos < iEnd && At(p, pos) == '-';
  if (negative) ++pos;
  if (pos >= iEnd) return negative ? -0.0f : 0.0f;
  double sum = 0;
  int64_t decimals = 0;
  int64_t last = std::min<int64_t>(iEnd, static_cast<int64_t>(p.size()));
  for (int64_t k = std::max<int64_t>(pos, 0); k < last; ++k) {
    int c = p[static_cast<size_t>(k)];
    // The point adds no digit; it records how many characters follow it, and a later point
    // overwrites that. "12.5" gives sum 125 and decimals 1, so 12.5; "1.2.3" gives 123 and 1, so
    // 12.3. A trailing blank counts as -16: "5 " gives 5 * 10 - 16 = 34.
    if (c == '.')
      decimals = last - k - 1;
    else
      sum = sum * 10 + (c - 48);
  }
  // One division per decimal, not a power of ten: the rounding of each step is part of the
  // result. Division leaves zero and infinity as they are, so the loop stops at them.
  for (int64_t i = 0; i < decimals && sum != 0 && std::isfinite(sum); ++i) sum /= 10;
  float value = static_cast<float>(sum);
  return negative ? -value : value;
}

std::vector<int> StringUtility::Split(std::u16string_view p, int iBegin, int iEnd, char16_t CharTag) {
  std::vector<int> positions;
  int64_t last = std::min<int64_t>(iEnd, static_cast<int64_t>(p.size()));
  for (int64_t k = std::max<int64_t>(iBegin, 0); k < last; ++k)
    if (p[static_cast<size_t>(k)] == CharTag) positions.push_back(static_cast<int>(k));
  // iEnd closes the last field, so each field ends at one entry and the next begins one past it.
  // The loop stops before iEnd, so a CharTag standing there gets no entry of its own.
  if (At(p, iEnd) != CharTag) positions.push_back(iEnd);
  return positions;
}

engine::Vector2 StringUtility::ToVector2(std::u16string_view str, int /*iPosIndex*/, int Length) {
  std::vector<int> commas = Split(str, 0, Length, u',');
  // Two commas plus the end make three entries: "v,1,2" gives 1, 3 and 5, so x is read from [2, 3)
  // and y from [4, 5).
  if (commas.size() != 3) return {};
  return {ToFloat(str, commas[0] + 1, commas[1]), ToFloat(str, commas[1] + 1, commas[2])};
}

engine::Vector3 StringUtility::ToVector3(std::u16string_view str, int /*iPosIndex*/, int Length) {
  std::vector<int> commas = Split(str, 0, Length, u',');
  if (commas.size() != 4) return {};
  return {ToFloat(str, commas[0] + 1, commas[1]), ToFloat(str, commas[1] + 1, commas[2]),
          ToFloat(str, commas[2] + 1, commas[3])};
}

// Copies the stretches between comments: segment is where the next stretch begins, and it is
// appended when a comment opens or the text ends. "a//b\r\nc" appends "a", continues at 6 and
// appends "c", giving "ac". strSource must not be a view of s_strBuilder, which is cleared first.
std::u16string StringUtility::RemoveComments(std::u16string_view strSource) {
  std::u16string& kept = CoreGlobal::s_strBuilder;
  kept.clear();
  if (strSource.empty()) return {};
  enum class State { Normal, Block, Line } state = State::Normal;
  QuoteState quotes;
  bool found = false;
  size_t commentStart = 0;
  size_t segment = 0;
  const size_t n = strSource.size();
  for (size_t i = 0; i < n;) {
    char16_t c = strSource[i];
    char16_t next = i + 1 < n ? strSource[i + 1] : u'\0';
    if (state == State::Normal) {
      // Toggle comes first so that each quote outside comments is counted. Quotes within comments
      // are not, so an apostrophe there opens nothing. An unclosed one in normal text hides later
      // comments, across line breaks, until another comes.
      if (!quotes.Toggle(c) && quotes.Clear() && c == u'/' && (next == u'/' || next == u'*')) {
        kept.append(strSource.substr(segment, i - segment));
        found = true;
        commentStart = i;
        state = next == u'/' ? State::Line : State::Block;
        i += 2;
        continue;
      }
      ++i;
    } else if (state == State::Block) {
      if (c == u'*' && next == u'/') {
        i += 2;
        segment = i;
        state = State::Normal;
        continue;
      }
      ++i;
    } else {
      ++i;
      // A lone LF does not end the comment; the text after it is dropped up to the next CR.
      if (c == u'\r') {
        if (next == u'\n') ++i;
        segment = i;
        state = State::Normal;
      }
    }
  }
  if (!found) return std::u16string(strSource);
  // Text that opens with a block comment it never closes comes back whole, as if uncommented.
  if (state == State::Block && commentStart == 0) return std::u16string(strSource);
  if (state == State::Normal) kept.append(strSource.substr(segment));
  return kept;
}

std::optional<FormatValue> StringUtility::Format(std::u16string_view str, const FormatType& type) {
  using Kind = FormatType::Kind;
  // Comes before the test for empty text because an empty string is a valid value for this type.
  if (type.kind == Kind::String && !type.isArray) return FormatValue(std::u16string(str));
  if (str.empty()) return std::nullopt;
  if (type.isArray) {
    switch (type.kind) {
      case Kind::String:
        return ConvertPieces<std::u16string>(str, "string",
                                             [](std::u16string_view s) { return std::optional(std::u16string(s)); });
      case Kind::Int: return ConvertPieces<int32_t>(str, "int", ParseNumber<int32_t>);
      // Array pieces are decimal and strict: "10" is 10 here but 16 through ToUInt, and a piece
      // such as "zz" throws where ToUInt would give 0.
      case Kind::UInt: return ConvertPieces<uint32_t>(str, "uint", ParseNumber<uint32_t>);
      case Kind::Float: return ConvertPieces<float>(str, "float", ParseNumber<float>);
      case Kind::Bool: return ConvertPieces<bool>(str, "bool", ParseBool);
      case Kind::Vector2:
      case Kind::Enum: return std::nullopt;
    }
  }
  const int length = WholeLength(str);
  switch (type.kind) {
    case Kind::Enum:
      if (const EnumMember* m = FindMember(type.members, str)) return *m;
      throw std::invalid_argument(
          fmt::format("Format: \"{}\" is not a member of the enumeration", Utf16::ToUtf8(str)));
    case Kind::UInt: return ToUInt(str, 0, length);
    case Kind::Int: return ToInt(str, 0, length);
    case Kind::Float: return ToFloat(str, 0, length);
    case Kind::Bool: return ToBool(str, 0, length);
    case Kind::Vector2: return ToVector2(str, 0, length);
    case Kind::String: break;
  }
  return std::nullopt;
}
