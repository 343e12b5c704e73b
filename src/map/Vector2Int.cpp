/*
 * Implements the grid point's arithmetic, indexing, text forms and parsing. Arithmetic goes
 * through the wrapping helpers, and fractions and roots are brought back to integers by the same
 * floor function.
 */
#include "map/Vector2Int.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include <stdexcept>

#include <fmt/format.h>

#include "common/NumberFormat.h"
#include "common/StringUtility.h"
#include "map/GridMath.h"
#include "map/WrappingMath.h"

// Flooring goes downwards on both sides of zero: 1.5 becomes 1 and -0.5 becomes -1.
Vector2Int::Vector2Int(float Inx, float InY) : x(FloorToInt32(Inx)), y(FloorToInt32(InY)) {}

int32_t Vector2Int::operator[](int32_t index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  throw std::out_of_range("Invalid CPoint2D index!");
}

// Returns a reference, so assigning to the result changes the point itself.
int32_t& Vector2Int::operator[](int32_t index) {
  if (index == 0) return x;
  if (index == 1) return y;
  throw std::out_of_range("Invalid CPoint2D index!");
}

Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
  return {wrapping::Add(a.x, b.x), wrapping::Add(a.y, b.y)};
}

Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
  return {wrapping::Sub(a.x, b.x), wrapping::Sub(a.y, b.y)};
}

int32_t Vector2Int::Size() const {
  // (3, 4) gives 25 and a size of 5. The sum can wrap below zero, as for (46341, 0); its root is
  // then not a number, and the floor gives the smallest 32-bit integer.
  const int32_t squares = wrapping::Add(wrapping::Mul(x, x), wrapping::Mul(y, y));
  return FloorToInt32(std::sqrt(static_cast<float>(squares)));  // a single-precision root
}

std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }

std::string Vector2Int::ToString(std::string_view format) const {
  return fmt::format("({}, {})", NumberFormat::Format(x, format), NumberFormat::Format(y, format));
}

// The shift makes the order of the components count: (1, 2) gives 1 ^ 8 = 9 and (2, 1) gives 2 ^ 4
// = 6.
int32_t Vector2Int::GetHashCode() const { return x ^ static_cast<int32_t>(static_cast<uint32_t>(y) << 2); }

Vector2Int Vector2Int::TryParse(std::u16string_view text) {
  const int length = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max()));
  const std::vector<int> at = StringUtility::Split(text, 0, length, u',');
  // Two commas and the end of the text make three positions. For "p,3,-4" they are 1, 3 and 6, so
  // x is read from 2 up to 3 and y from 4 up to 6.
  if (at.size() != 3) return {};
  return {StringUtility::ToInt(text, at[0] + 1, at[1]), StringUtility::ToInt(text, at[1] + 1, at[2])};
}
