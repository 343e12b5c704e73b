/*
 * Writes a 32-bit integer as text under a numeric format string. Format picks one of two paths: a
 * letter with an optional short precision goes to Standard, other text to Custom, which reads it
 * as a picture of placeholders. Apart from a few direct cases, both work on Digits, made by
 * FromInt, cut to length by Round and then read from the front, with zeros supplied where the
 * digits run out. Custom goes through its section twice, first to measure it and then to write.
 */
#include "common/NumberFormat.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // ‰ in UTF-8

// A number as decimal digits 0.d1d2d3... × 10^scale, with a sign. Zero has no digits.
struct Digits {
  // Trailing zeros are dropped and live on in the scale: 1200 is "12" with scale 4.
  std::string digits;
  int scale = 0;
  bool negative = false;
};

Digits FromInt(int64_t value) {
  Digits n;
  n.negative = value < 0;
  // The callers pass 32-bit values, so the negation fits in 64 bits even for -2147483648.
  uint64_t magnitude = n.negative ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  n.digits = magnitude == 0 ? "" : std::to_string(magnitude);
  n.scale = static_cast<int>(n.digits.size());
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  return n;
}

// Keeps `pos` digits, rounding half away from zero; a number rounded to nothing is zero.
void Round(Digits& n, int pos) {
  // Rounding up steps back over nines: 1995 kept to 3 digits becomes "2" with scale 4, and 996
  // kept to 2 runs out of digits and becomes "1" with the scale raised from 3 to 4. A negative pos
  // keeps nothing and does not round up.
  int i = 0;
  const int count = static_cast<int>(n.digits.size());
  while (i < pos && i < count) ++i;
  if (i == pos && i < count && n.digits[static_cast<size_t>(i)] >= '5') {
    while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++n.digits[static_cast<size_t>(i - 1)];
    } else {
      ++n.scale;
      n.digits.assign(1, '1');
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') --i;
  }
  n.digits.resize(static_cast<size_t>(i));
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
}

// At least `width` characters, zeros in front.
std::string PadLeft(const std::string& digits, int width) {
  // Compared as signed numbers, so the -1 of a missing precision leaves the digits as they are.
  if (static_cast<int>(digits.size()) >= width) return digits;
  std::string out(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
  return out;
}

// Past the end it gives the zeros that the scale implies, such as the two in 500, held as "5".
char DigitAt(const Digits& n, size_t& next) { return next < n.digits.size() ? n.digits[next++] : '0'; }

// The integer part (grouped or not), then `decimals` decimals.
std::string Fixed(const Digits& n, int decimals, bool grouped) {
  std::string integer;
  size_t next = 0;
  if (n.scale > 0) {
    for (int i = 0; i < n.scale; ++i) integer += DigitAt(n, next);
  } else {
    integer = "0";
  }
  std::string out;
  if (grouped) {
    for (size_t i = 0; i < integer.size(); ++i) {
      // A comma goes in where the count of digits still to come is a multiple of three: in 1234567
      // before the 2 and the 5.
      if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
      out += integer[i];
    }
  } else {
    out = integer;
  }
  if (decimals > 0) {
    out += '.';
    // Places between the point and the first digit are zeros: "5" with scale -1 is 0.05 at two
    // decimals.
    for (int i = 0, pos = n.scale; i < decimals; ++i, ++pos) out += pos < 0 ? '0' : DigitAt(n, next);
  }
  return out;
}

std::string Exponent(int value, char letter, int minDigits, bool plusSign) {
  std::string out(1, letter);
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (plusSign) {
    out += '+';
  }
  out += PadLeft(std::to_string(value), minDigits);
  return out;
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw std::invalid_argument("Format specifier was invalid: \"" + std::string(format) + "\"");
}

std::string Standard(int32_t value, char letter, int precision, std::string_view format) {
  const char upper = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
  if (upper == 'D') {
    std::string out = value < 0 ? "-" : "";
    // Widened before negating, since -2147483648 has no positive 32-bit counterpart. The padding
    // counts digits alone: -5 under "D3" is "-005".
    out += PadLeft(std::to_string(value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value)), precision);
    return out;
  }
  if (upper == 'X') {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* table = letter == 'X' ? kUpper : kLower;
    std::string digits;
    // Reads the two's complement bits, so -1 is "FFFFFFFF"; the test for empty digits lets zero
    // come out as "0".
    for (uint32_t bits = static_cast<uint32_t>(value); bits != 0 || digits.empty(); bits >>= 4) digits.insert(digits.begin(), table[bits & 15]);
    return PadLeft(digits, precision);
  }
  if (upper == 'G' && precision <= 0) return std::to_string(value);
  Digits n = FromInt(value);
  switch (upper) {
    case 'F':
    case 'N': {
      const int decimals = precision < 0 ? 2 : precision;
      Round(n, n.scale + decimals);
      std::string out = n.negative ? "-" : "";
      out += Fixed(n, decimals, upper == 'N');
      return out;
    }
    case 'C': {
      const int decimals = precision < 0 ? 2 : precision;
      Round(n, n.scale + decimals);
      // Negative amounts stand in parentheses instead of behind a minus: -5 is "($5.00)".
      std::string out = n.negative ? "($" : "$";
      out += Fixed(n, decimals, true);
      if (n.negative) out += ')';
      return out;
    }
    case 'P': {
      const int decimals = precision < 0 ? 2 : precision;
      // Multiplies by 100 through the scale alone: 5 becomes "500.00 %".
      if (!n.digits.empty()) n.scale += 2;
      Round(n, n.scale + decimals);
      std::string out = n.negative ? "-" : "";
      out += Fixed(n, decimals, true);
      out += " %";
      return out;
    }
    case 'E': {
      const int decimals = precision < 0 ? 6 : precision;
      // One digit before the point plus the decimals: 1234 under "E2" keeps "123" and gives
      // "1.23E+003".
      Round(n, decimals + 1);
      std::string out = n.negative ? "-" : "";
      size_t next = 0;
      out += DigitAt(n, next);
      if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += DigitAt(n, next);
      }
      out += Exponent(n.digits.empty() ? 0 : n.scale - 1, letter == 'E' ? 'E' : 'e', 3, true);
      return out;
    }
    case 'G': {
      Round(n, precision);
      std::string out = n.negative ? "-" : "";
      int digPos = n.scale;
      // Judged after rounding: 1234 under "G2" is "12" with scale 4, more places than the
      // precision, so it becomes "1.2E+03"; under "G4" it stays "1234".
      const bool scientific = digPos > precision;
      if (scientific) digPos = 1;
      size_t next = 0;
      if (digPos > 0) {
        for (; digPos > 0; --digPos) out += DigitAt(n, next);
      } else {
        out += '0';
      }
      if (next < n.digits.size()) {
        out += '.';
        while (next < n.digits.size()) out += n.digits[next++];
      }
      if (scientific) out += Exponent(n.scale - 1, letter == 'G' ? 'E' : 'e', 2, true);
      return out;
    }
    default:
      BadFormat(format);
  }
}

// --- custom formats ---------------------------------------------------------------

// The start of section `wanted` (0, 1 or 2), or 0 when it is missing or empty.
size_t FindSection(std::string_view format, int wanted) {
  if (wanted == 0) return 0;
  size_t i = 0;
  int section = 0;
  while (i < format.size()) {
    char ch = format[i++];
    // Semicolons inside quotes or after a backslash do not end a section. In "0;-0;zero" section 1
    // starts at 2 and section 2 at 5.
    if (ch == '\'' || ch == '"') {
      while (i < format.size() && format[i++] != ch) {
      }
    } else if (ch == '\\') {
      if (i < format.size()) ++i;
    } else if (ch == ';') {
      if (++section == wanted) return i < format.size() && format[i] != ';' ? i : 0;
    }
  }
  return 0;
}

std::string Custom(int32_t value, std::string_view format) {
  Digits n = FromInt(value);
  size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
  for (;;) {
    // First pass: the shape of the section.
    int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0, scaleAdjust = 0;
    // Positions here count digit placeholders, not characters: decimalPos is how many stand before
    // the point, and thousandPos how many stood before the latest run of commas.
    int thousandPos = -1, thousandCount = 0;
    bool thousandSeps = false, scientific = false;
    for (size_t i = section; i < format.size() && format[i] != ';';) {
      char ch = format[i++];
      switch (ch) {
        case '#': ++digitCount; break;
        case '0':
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        // A comma with placeholders on both sides asks for grouping; a run right before the point
        // divides by 1000 per comma. "#,##0,," does both: 1234567890 becomes "1,235".
        case ',':
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%': scaleAdjust += 2; break;
        case '\'':
        case '"':
          while (i < format.size() && format[i++] != ch) {
          }
          break;
        case '\\':
          if (i < format.size()) ++i;
          break;
        case 'E':
        case 'e':
          // E counts as an exponent when a zero follows, directly or after a sign. Its zeros are
          // skipped here so that they are not taken for digit placeholders.
          if ((i < format.size() && format[i] == '0') ||
              (i + 1 < format.size() && (format[i] == '+' || format[i] == '-') && format[i + 1] == '0')) {
            while (++i < format.size() && format[i] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (format.substr(i - 1, kPerMille.size()) == kPerMille) {
            scaleAdjust += 3;
            i += kPerMille.size() - 1;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
      else thousandSeps = true;
    }

    if (!n.digits.empty()) {
      n.scale += scaleAdjust;
      // Keeps as many decimals as there are placeholders after the point: 1250 under "0,.0" is
      // scaled to 1.25 and rounded to "1.3". With an exponent the placeholders count significant
      // digits instead.
      Round(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
      if (n.digits.empty()) {  // rounded to zero: the zero section, if there is one
        size_t zero = FindSection(format, 2);
        if (zero != section) {
          // The new section is measured afresh. The number has no digits now, so this restart
          // happens at most once.
          section = zero;
          continue;
        }
      }
    } else {
      n.scale = 0;
    }

    // Both become places relative to the point: "#00.0#" gives firstDigit 2, at least two integer
    // digits, and lastDigit -1, at least one decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
      digPos = decimalPos;
      adjust = 0;
    } else {
      // digPos is the place of the next digit: 1 for the units, 0 and below for decimals. adjust
      // is the surplus of integer digits over placeholders, or below zero the surplus of
      // placeholders.
      digPos = std::max(n.scale, decimalPos);
      adjust = n.scale - decimalPos;
    }
    // Where group separators go: after the digit whose place is one of these plus one.
    std::vector<int> groupAt;
    if (thousandSeps) {
      // For seven digits the list is 3, 6. It is used from the back, as the high places are
      // written first: commas follow places 7 and 4.
      const int totalDigits = digPos + std::min(adjust, 0);
      const int numDigits = std::max(firstDigit, totalDigits);
      for (int at = 3; numDigits > at; at += 3) groupAt.push_back(at);
    }
    std::string out;
    // A section for negatives writes its own sign: -5 under "0;(0)" is "(5)".
    if (n.negative && section == 0 && n.scale != 0) out += '-';
    size_t next = 0;
    bool decimalWritten = false;
    auto emitDigit = [&](char digit) {
      out += digit;
      if (!groupAt.empty() && digPos > 1 && digPos == groupAt.back() + 1) {
        out += ',';
        groupAt.pop_back();
      }
    };
    for (size_t i = section; i < format.size() && format[i] != ';';) {
      char ch = format[i++];
      // Surplus integer digits all go out at the first placeholder or point: 12345 under "#-#" is
      // "1234-5".
      if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
        for (; adjust > 0; --adjust, --digPos) emitDigit(DigitAt(n, next));
      }
      switch (ch) {
        case '#':
        case '0': {
          char digit = 0;
          // Placeholders ahead of the number write a zero or nothing: 12 under "0000" is "0012",
          // under "####" just "12". After the last digit, zeros go on to the last '0' of the
          // format, so 5 under "0.0#" is "5.0".
          if (adjust < 0) {
            ++adjust;
            digit = digPos <= firstDigit ? '0' : 0;
          } else {
            digit = next < n.digits.size() ? n.digits[next++] : digPos > lastDigit ? '0' : 0;
          }
          if (digit != 0) emitDigit(digit);
          --digPos;
          break;
        }
        case '.':
          if (digPos != 0 || decimalWritten) break;
          // The point needs a '0' after it or digits left to write, so 5 under "0.#" is "5"
          // without a bare point.
          if (lastDigit < 0 || (decimalPos < digitCount && next < n.digits.size())) {
            out += '.';
            decimalWritten = true;
          }
          break;
        case '%': out += '%'; break;
        case ',': break;
        case '\'':
        case '"':
          while (i < format.size() && format[i] != ch) out += format[i++];
          if (i < format.size()) ++i;
          break;
        case '\\':
          if (i < format.size()) out += format[i++];
          break;
        case 'E':
        case 'e': {
          bool plusSign = false;
          int zeros = 0;
          if (scientific) {
            if (i < format.size() && format[i] == '0') {
              ++zeros;
            } else if (i + 1 < format.size() && format[i] == '+' && format[i + 1] == '0') {
              plusSign = true;
            } else if (!(i + 1 < format.size() && format[i] == '-' && format[i + 1] == '0')) {
              out += ch;
              break;
            }
            while (++i < format.size() && format[i] == '0') ++zeros;
            zeros = std::min(zeros, 10);
            // decimalPos digits stand before the point, so they come off the exponent: 1234 under
            // "0.00E+00" has scale 4 and gives "1.23E+03".
            out += Exponent(n.digits.empty() ? 0 : n.scale - decimalPos, ch, zeros, plusSign);
            // Just the first exponent is filled in; a later one is copied as plain text.
            scientific = false;
          } else {
            out += ch;
            if (i < format.size() && (format[i] == '+' || format[i] == '-')) out += format[i++];
            while (i < format.size() && format[i] == '0') out += format[i++];
          }
          break;
        }
        default:
          out += ch;
          break;
      }
    }
    return out;
  }
}

}  // namespace

std::string NumberFormat::Format(int32_t value, std::string_view format) {
  if (format.empty()) return std::to_string(value);
  const char letter = format[0];
  if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
    size_t i = 1;
    int precision = -1;
    // A precision of up to two significant digits: "D5", "D05", "N12"; a longer one makes
    // the whole text a custom format.
    if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      precision = format[i++] - '0';
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        precision = precision * 10 + (format[i++] - '0');
        if (precision >= 10) break;
      }
    }
    // Text left over after the precision means a custom format: "D123" stops at 12 with the 3
    // unread, and 7 then comes out as the literal "D123".
    if (i == format.size()) return Standard(value, letter, precision, format);
  }
  return Custom(value, format);
}
