/*
 * Computes edges, text and hash codes for the integer rectangle. Sums, differences and products go
 * through the wrapping helpers, so extreme edges wrap instead of overflowing. DeflateRect and
 * SetRect build a whole new rectangle and assign it, while OffsetRect and MoveToXY change the
 * edges in place.
 */
#include "map/RectInt.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "common/NumberFormat.h"
#include "common/StringUtility.h"
#include "map/GridMath.h"
#include "map/WrappingMath.h"

RectInt RectInt::FromRect(float x, float y, float width, float height) {
  // The far edges are floored after the sum, not the width by itself: x 0.5 with width 1.5 gives
  // Left 0 and Right 2, a width of 2.
  return {FloorToInt32(x), FloorToInt32(y), FloorToInt32(x + width), FloorToInt32(y + height)};
}

int32_t RectInt::width() const { return wrapping::Sub(Right, Left); }
int32_t RectInt::height() const { return wrapping::Sub(Bottom, Top); }

void RectInt::OffsetRect(const Vector2Int& pt) {
  Left = wrapping::Add(Left, pt.x);
  Right = wrapping::Add(Right, pt.x);
  Top = wrapping::Add(Top, pt.y);
  Bottom = wrapping::Add(Bottom, pt.y);
}

void RectInt::MoveToXY(const Vector2Int& pt) {
  // The far edges come first because they need the old Left and Top. With Left 2 and Right 5, a
  // move to x 10 gives Right 5 + 10 - 2 = 13, and the width stays 3.
  Right = wrapping::Sub(wrapping::Add(Right, pt.x), Left);
  Bottom = wrapping::Sub(wrapping::Add(Bottom, pt.y), Top);
  Left = pt.x;
  Top = pt.y;
}

RectInt RectInt::Inner(const Vector2Int& P) const {
  // P is taken off both sides, so the width shrinks by twice P.x. Too large a P inverts the
  // result: edges 0 and 4 with P.x 3 become 3 and 1.
  return {wrapping::Add(Left, P.x), wrapping::Add(Top, P.y), wrapping::Sub(Right, P.x), wrapping::Sub(Bottom, P.y)};
}

void RectInt::SetRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { *this = RectInt(x1, y1, x2, y2); }

void RectInt::DeflateRect(int32_t x, int32_t y) { *this = Inner(Vector2Int(x, y)); }

void RectInt::InflateRect(int32_t x, int32_t y) {
  *this = {wrapping::Sub(Left, x), wrapping::Sub(Top, y), wrapping::Add(Right, x), wrapping::Add(Bottom, y)};
}

// Two negative sides give a positive area, and a large product wraps: 65536 by 65536 gives 0.
int32_t RectInt::Area() const { return wrapping::Mul(width(), height()); }

bool RectInt::Overlaps(const RectInt& other) const {
  // Rectangles that only share an edge do not overlap, since 5 < 5 fails. One of zero width
  // strictly inside another does count: edges 2 and 2 against 0 and 5 pass both x tests.
  return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
}

std::string RectInt::ToString() const { return fmt::format("({}, {},{},{})", Left, Top, Right, Bottom); }

std::string RectInt::ToString(std::string_view format) const {
  return fmt::format("({}, {},{},{})", NumberFormat::Format(Left, format), NumberFormat::Format(Top, format),
                     NumberFormat::Format(Right, format), NumberFormat::Format(Bottom, format));
}

int32_t RectInt::GetHashCode() const {
  // The shift is done unsigned so that high bits simply drop out. Edges 1, 2, 3, 4 combine to 4
  // and give 64.
  return static_cast<int32_t>(static_cast<uint32_t>(Left ^ Top ^ Right ^ Bottom) << 4);
}

RectInt RectInt::TryParse(std::u16string_view text) {
  const int length = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max()));
  // The positions are those of the commas, then the end of the text, so four commas make five. For
  // "r,1,2,3,4" they are 1, 3, 5, 7 and 9, and Left is read from 2 up to 3.
  const std::vector<int> at = StringUtility::Split(text, 0, length, u',');
  if (at.size() != 5) return {};
  return {StringUtility::ToInt(text, at[0] + 1, at[1]), StringUtility::ToInt(text, at[1] + 1, at[2]),
          StringUtility::ToInt(text, at[2] + 1, at[3]), StringUtility::ToInt(text, at[3] + 1, at[4])};
}
