/*
 * Checks NumberFormat::Format on 32-bit integers with a table of value, format and expected text.
 * The rows begin with one-letter formats and an optional precision, and go on to digit patterns
 * with sections, scaling commas and quoted text. Formats that are not supported must throw instead
 * of giving text.
 */
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Its magnitude does not fit in int32_t, so negating it as an int32_t before printing the digits
// would overflow.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(NumberFormat, StandardAndCustomFormats) {
  struct Case {
    int32_t value;
    const char* format;
    const char* text;
  };
  // 99999 with G3 rounds up to 1E+05. Each comma right after the last digit place before the point
  // divides by 1000: 600 with "0," is 0.6 and prints 1, while the commas after the point in
  // "0.0,," scale nothing.
  const std::vector<Case> cases = {
      {1234, "", "1234"},          {-1234, "G", "-1234"},        {1234, "D6", "001234"},
      {-1234, "d6", "-001234"},    {kMin, "D", "-2147483648"},   {255, "X", "FF"},
      {255, "x4", "00ff"},         {-1, "X", "FFFFFFFF"},        {0, "X", "0"},
      {1234567, "N", "1,234,567.00"}, {1234567, "N0", "1,234,567"}, {-1234, "N1", "-1,234.0"},
      {999, "N0", "999"},          {1234, "F", "1234.00"},       {-1234, "F0", "-1234"},
      {1234, "E", "1.234000E+003"}, {1234, "E2", "1.23E+003"},   {1255, "e2", "1.26e+003"},
      {0, "E", "0.000000E+000"},   {-5, "E0", "-5E+000"},        {12345, "G3", "1.23E+04"},
      {99999, "G3", "1E+05"},      {123, "g2", "1.2e+02"},       {12345, "G10", "12345"},
      {1234, "C", "$1,234.00"},    {-1234, "C0", "($1,234)"},    {12, "P", "1,200.00 %"},
      {-12, "P0", "-1,200 %"},     {7, "D005", "00007"},         {7, "D123", "D123"},
      {5, "000", "005"},           {1234567, "#,##0", "1,234,567"}, {1234567, "#,##0,,", "1"},
      {1234567, "0,,.0", "1.2"},  {1234567, "0.0,,", "1234567.0"},   {0, "#", ""},                 {0, "0", "0"},
      {-5, "0;(0)", "(5)"},        {-5, "0", "-5"},              {-5, "(0)", "-(5)"},
      {0, "pos;neg;zero", "zero"}, {3, "pos;neg;zero", "pos"},   {-3, "0;;zero", "-3"},
      {5, "'#'0", "#5"},           {5, "\\#0", "#5"},            {12345, "0.00E+00", "1.23E+04"},
      {12, "0%", "1200%"},         {5, "#.##", "5"},             {5, "0.00", "5.00"},
      {1234, "##-##", "12-34"},    {42, "0\xE2\x80\xB0", "42000\xE2\x80\xB0"}, {400, "0,", "0"},
      {600, "0,", "1"},            {1500, "#,#", "1,500"},       {12, "Value: 0", "Value: 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " \"" << c.format << "\"");
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text);
  }
  // A lone letter, with or without a digit, throws when it is no known format; "D123" above is
  // printed as text instead.
  for (const char* bad : {"R", "Q", "Z2", "y"}) EXPECT_THROW(NumberFormat::Format(1, bad), std::invalid_argument) << bad;
}

}  // namespace
