#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// An integer grid point or offset: x is the column, y the row (growing downwards). A plain
// value; arithmetic is 32-bit two's complement and wraps.
struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;

  Vector2Int() = default;
  Vector2Int(int32_t InX, int32_t InY) : x(InX), y(InY) {}
  // Each component is the floor of its argument (towards negative infinity). A value with no
  // 32-bit floor (not a number, out of range) gives the smallest 32-bit integer.
  Vector2Int(float Inx, float InY);

  static Vector2Int zero() { return {0, 0}; }
  static Vector2Int one() { return {1, 1}; }
  static int32_t Num() { return 2; }

  // 0 is x, 1 is y; any other index throws std::out_of_range("Invalid CPoint2D index!").
  int32_t operator[](int32_t index) const;
  int32_t& operator[](int32_t index);

  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
  friend Vector2Int operator+(const Vector2Int& a, const Vector2Int& b);
  friend Vector2Int operator-(const Vector2Int& a, const Vector2Int& b);

  // Floor of the length: x·x + y·y in 32-bit integers, converted to single precision and
  // rooted there.
  int32_t Size() const;
  bool Equals(const Vector2Int& other) const { return *this == other; }
  // "(3, -4)".
  std::string ToString() const;
  // Each component in a numeric format ("D3", "X", "0.0", ...), joined as "({0}, {1})".
  // Throws std::invalid_argument for a format that is not one.
  std::string ToString(std::string_view format) const;
  int32_t GetHashCode() const;
  // "tag,x,y": the field before the first comma is ignored; any other number of commas
  // gives (0, 0).
  static Vector2Int TryParse(std::u16string_view text);
};
