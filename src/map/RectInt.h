#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "map/Vector2Int.h"

// An integer rectangle by its edges: Left and Top inside, Right and Bottom the first column
// and row past it (y grows downwards, so Top is the smaller y). Containment and overlap
// are half-open. Nothing normalises a rectangle: an inverted one keeps its negative width or
// height and every operation works on the raw edges, in wrapping 32-bit arithmetic.
struct RectInt {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  RectInt() = default;
  RectInt(int32_t inXMin, int32_t inYMin, int32_t inXMax, int32_t inYMax)
      : Left(inXMin), Top(inYMin), Right(inXMax), Bottom(inYMax) {}
  RectInt(const Vector2Int& InMin, const Vector2Int& InMax) : RectInt(InMin.x, InMin.y, InMax.x, InMax.y) {}
  // From a floating-point rectangle: the floors of x, y, x + width and y + height.
  static RectInt FromRect(float x, float y, float width, float height);

  static RectInt zero() { return {}; }
  static int32_t Num() { return 4; }

  int32_t xMin() const { return Left; }
  int32_t yMin() const { return Top; }
  int32_t xMax() const { return Right; }
  int32_t yMax() const { return Bottom; }
  void SetXMin(int32_t v) { Left = v; }
  void SetYMin(int32_t v) { Top = v; }
  void SetXMax(int32_t v) { Right = v; }
  void SetYMax(int32_t v) { Bottom = v; }
  int32_t width() const;
  int32_t height() const;

  friend bool operator==(const RectInt&, const RectInt&) = default;

  Vector2Int Size() const { return {width(), height()}; }
  void OffsetRect(const Vector2Int& pt);
  void MoveToXY(const Vector2Int& pt);
  RectInt Inner(const Vector2Int& P) const;
  bool Contains(const Vector2Int& P) const { return Contains(P.x, P.y); }
  bool Contains(int32_t x, int32_t y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
  void SetRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void DeflateRect(int32_t x, int32_t y);
  void InflateRect(int32_t x, int32_t y);
  int32_t Area() const;
  bool Overlaps(const RectInt& other) const;
  bool Equals(const RectInt& other) const { return *this == other; }
  // "(1, 2,3,4)": one space after the first comma only.
  std::string ToString() const;
  // Each edge in a numeric format, joined as "({0}, {1},{2},{3})".
  std::string ToString(std::string_view format) const;
  int32_t GetHashCode() const;
  // "tag,left,top,right,bottom": the field before the first comma is ignored; any other
  // number of commas gives the zero rectangle.
  static RectInt TryParse(std::u16string_view text);
};
