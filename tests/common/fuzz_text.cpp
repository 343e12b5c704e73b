// Arbitrary text and ranges through every text parser. The text lives in a heap block of
// exactly its size, so a read one unit past it is an ASan report; the checks below catch
// positions that leave the range they were asked about.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/StringUtility.h"

namespace {

using SU = StringUtility;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_text: %s\n", what);
  std::abort();
}

// Positions near the text's edges, inside it, and far outside it on either side.
int PickPosition(uint8_t code, int size) {
  switch (code % 8) {
    case 0: return 0;
    case 1: return size;
    case 2: return size + 1 + code / 8;
    case 3: return -1 - code / 8;
    case 4: return code % 2 ? 2147483647 : -2147483647 - 1;
    default: return size == 0 ? 0 : (code / 8) % (size + 1);
  }
}

bool InText(std::u16string_view token, std::u16string_view p) {
  return token.empty() || p.find(token) != std::u16string_view::npos;
}

void Ranges(std::u16string_view p, int b, int e, char16_t tag) {
  int size = static_cast<int>(p.size());
  int skip = SU::SkipSpaceChar(p, b, e);
  Check(b < 0 ? skip == -1 : (skip == e || (skip >= b && skip < e && skip < size)), "SkipSpaceChar");
  int find = SU::FindCharPos(p, b, e, tag);
  Check(find == e || (find >= b && find < e && p[static_cast<size_t>(find)] == tag), "FindCharPos");
  int space = SU::FindSpaceChar(p, b, e);
  Check(space == e || (space >= b && space < e && SU::IsSpaceChar(p[static_cast<size_t>(space)])), "FindSpaceChar");
  int line = SU::FindLinePos(p, b, e);
  Check(b >= e ? line == -1 : (line == e || (line > b && line <= e && line <= size)), "FindLinePos");

  for (bool safe : {false, true}) {
    int next = 12345;
    std::u16string token = safe ? SU::SubstringSafe(p, b, e, tag, next) : SU::Substring(p, b, e, tag, next);
    Check(InText(token, p), "token is not part of the text");
    Check(next == 12345 || (next >= 1 && next <= size), "iNextPos outside the text");
  }
  Check(InText(SU::Substring(p, b, e), p), "trimmed token is not part of the text");

  SU::ToBool(p, b, e);
  SU::ToUInt(p, b, e);
  SU::ToInt(p, b, e);
  SU::ToFloat(p, b, e);
  std::vector<int> split = SU::Split(p, b, e, tag);
  for (size_t i = 0; i + 1 < split.size(); ++i) {
    Check(split[i] < split[i + 1], "Split positions out of order");
    Check(p[static_cast<size_t>(split[i])] == tag, "Split position without the tag");
  }
  SU::ToVector2(p, b, e);
  SU::ToVector3(p, b, e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t beginCode = data[0], endCode = data[1];
  // A separator from a small alphabet most of the time, so that it occurs in the text.
  static constexpr char16_t kTags[] = u",; \"'/=";
  const char16_t tag = data[2] < 224 ? kTags[data[2] % 7] : static_cast<char16_t>(data[2] + data[3] * 256);
  data += 4;
  size -= 4;

  // Text as UTF-16 code units: one per byte for bytes that map to the interesting ASCII,
  // so quotes, slashes, blanks and digits are common; pairs of bytes give any other unit.
  std::vector<char16_t> units;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 0xF0 || i + 1 == size) {
      static constexpr char16_t kAlphabet[] = u" \t\r\n\"'/*,;.-0x19aFtRuE=+";
      units.push_back(data[i] < 0xC0 ? kAlphabet[data[i] % 24] : static_cast<char16_t>(data[i]));
    } else {
      units.push_back(static_cast<char16_t>(data[i + 1] | (data[i] & 0x0F) << 8 | 0xD000));
      ++i;
    }
  }
  std::vector<char16_t> exact(units.begin(), units.end());  // capacity == size
  std::u16string_view p(exact.data(), exact.size());
  const int n = static_cast<int>(p.size());

  Ranges(p, PickPosition(beginCode, n), PickPosition(endCode, n), tag);
  Ranges(p, 0, n, tag);

  SU::RemoveSpaceChar(p);
  std::u16string stripped = SU::RemoveComments(p);
  Check(stripped.size() <= p.size(), "RemoveComments grew the text");
  SU::CompareText(p, stripped);

  using K = FormatType::Kind;
  for (K kind : {K::String, K::UInt, K::Int, K::Float, K::Bool, K::Vector2}) {
    for (bool array : {false, true}) {
      try {
        SU::Format(p, array ? FormatType::ArrayOf(kind) : FormatType::Scalar(kind));
      } catch (const std::invalid_argument&) {
        // A piece that does not convert is reported, which is what bad text should do.
      }
    }
  }
  try {
    SU::Format(p, FormatType::Enumeration({{u"Red", 1}, {u"tRuE", 2}}));
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
