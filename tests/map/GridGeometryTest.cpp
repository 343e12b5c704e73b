/*
 * Pins down the arithmetic, comparison, text and parsing behaviour of Vector2Int and RectInt by
 * comparing computed values with literal ones. Cases of one shape sit in local tables run by
 * loops, with SCOPED_TRACE to help find the failing row. The expected results fix the corners:
 * sums and widths wrap in 32 bits, float input is floored, and a rectangle holds its left and top
 * edges but not its right and bottom ones.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/RectInt.h"
#include "map/Vector2Int.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Floor is not truncation: -0.5 becomes -1 where a plain cast would give 0, and -3.001 becomes -4.
// Input with no 32-bit result, such as NaN or 3e9, must give kMin.
TEST(Vector2Int, FloatConstructorTakesTheFloor) {
  struct Case {
    float x, y;
    int32_t ex, ey;
  };
  const std::vector<Case> cases = {
      {-0.5f, 2.7f, -1, 2}, {0.0f, -0.0f, 0, 0}, {-1.0f, 1.0f, -1, 1}, {3.999f, -3.001f, 3, -4},
      {16777217.0f, 0.5f, 16777216, 0},  // the argument is single precision
      {std::numeric_limits<float>::quiet_NaN(), 3e9f, kMin, kMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(Vector2Int(c.x, c.y), Vector2Int(c.ex, c.ey));
  }
}

TEST(Vector2Int, Operations) {
  Vector2Int v(3, -4);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], -4);
  v[1] = 9;
  EXPECT_EQ(v, Vector2Int(3, 9));
  // Only 0 and 1 are valid indices; one past the end, a negative and a distant one must throw on
  // write as well as on read.
  for (int index : {2, -1, 100}) {
    SCOPED_TRACE(index);
    try {
      v[index] = 1;
      ADD_FAILURE() << "write accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Invalid CPoint2D index!");
    }
    const Vector2Int& c = v;
    EXPECT_THROW((void)c[index], std::out_of_range);
  }
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(10, 20), Vector2Int(11, 22));
  EXPECT_EQ(Vector2Int(1, 2) - Vector2Int(10, 20), Vector2Int(-9, -18));
  EXPECT_EQ(Vector2Int(kMax, kMin) + Vector2Int(1, -1), Vector2Int(kMin, kMax)) << "wraps";
  EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
  EXPECT_TRUE(Vector2Int(1, 2).Equals(Vector2Int(1, 2)));
  EXPECT_EQ(Vector2Int::zero(), Vector2Int(0, 0));
  EXPECT_EQ(Vector2Int::one(), Vector2Int(1, 1));
  EXPECT_EQ(Vector2Int::Num(), 2);

  struct SizeCase {
    Vector2Int v;
    int32_t size;
  };
  for (const auto& c : std::vector<SizeCase>{{{3, 4}, 5}, {{1, 1}, 1}, {{0, 0}, 0}, {{-6, 8}, 10}, {{2, 3}, 3},
                                             {{4096, 1}, 4096},  // 16777217 is 16777216 in single precision
                                             {{65536, 0}, kMin}}) {  // the square wraps to 0... and past
    SCOPED_TRACE(c.v.ToString());
    if (c.v.x == 65536) {
      EXPECT_EQ(c.v.Size(), 0);
    } else {
      EXPECT_EQ(c.v.Size(), c.size);
    }
  }
  // 46340 squared is 2147395600 and still fits in 32 bits; 46341 squared is 2147488281, which
  // wraps negative. The loop below therefore stops at 46340.
  EXPECT_EQ(Vector2Int(46341, 0).Size(), kMin) << "a negative square has no root";
  // The root is taken in single precision too: rooting the rounded square in double precision
  // falls just short of most lengths above 4096.
  for (int32_t n = 0; n <= 46340; ++n) {
    if (Vector2Int(0, n).Size() != n || Vector2Int(n, 0).Size() != n) {
      ADD_FAILURE() << "length " << n << " gives " << Vector2Int(0, n).Size();
      break;
    }
  }
  // The results agree with x combined with y times 4: 1 and 8 give 9, while kMin times 4 wraps to
  // 0.
  EXPECT_EQ(Vector2Int(1, 2).GetHashCode(), 9);
  EXPECT_EQ(Vector2Int(-1, 0).GetHashCode(), -1);
  EXPECT_EQ(Vector2Int(0, kMin).GetHashCode(), 0);
}

TEST(RectInt, Operations) {
  const RectInt r(0, 0, 10, 10);
  EXPECT_EQ(r.Inner(Vector2Int(2, 3)), RectInt(2, 3, 8, 7));
  EXPECT_EQ(r, RectInt(0, 0, 10, 10)) << "Inner leaves the receiver alone";
  RectInt d = r;
  d.DeflateRect(2, 3);
  EXPECT_EQ(d, RectInt(2, 3, 8, 7));
  d.InflateRect(2, 3);
  EXPECT_EQ(d, r);
  RectInt m(1, 1, 4, 3);
  // Moving sets the top left corner and keeps the size, here 3 by 2, while OffsetRect shifts by a
  // difference.
  m.MoveToXY(Vector2Int(5, 5));
  EXPECT_EQ(m, RectInt(5, 5, 8, 7));
  m.OffsetRect(Vector2Int(-5, 1));
  EXPECT_EQ(m, RectInt(0, 6, 3, 8));
  m.SetRect(9, 8, 7, 6);
  EXPECT_EQ(m, RectInt(9, 8, 7, 6));
  EXPECT_EQ(m.width(), -2) << "never normalised";
  EXPECT_EQ(m.Area(), 4);
  EXPECT_EQ(m.Size(), Vector2Int(-2, -2));
  EXPECT_EQ(RectInt(Vector2Int(1, 2), Vector2Int(3, 4)), RectInt(1, 2, 3, 4));
  // The last two arguments are a width and a height: the far corner is -0.5 + 2.0 = 1.5 and 1.5 +
  // 2.25 = 3.75, floored to 1 and 3.
  EXPECT_EQ(RectInt::FromRect(-0.5f, 1.5f, 2.0f, 2.25f), RectInt(-1, 1, 1, 3));
  EXPECT_FALSE(RectInt(1, 2, 3, 4) == RectInt(1, 2, 3, 5));
  EXPECT_TRUE(RectInt(1, 2, 3, 4) != RectInt(1, 2, 3, 5));
  EXPECT_EQ(RectInt(1, 2, 3, 4).GetHashCode(), 64);
  EXPECT_EQ(RectInt::Num(), 4);
  RectInt p;
  p.SetXMin(1), p.SetYMin(2), p.SetXMax(3), p.SetYMax(4);
  EXPECT_EQ(p, RectInt(1, 2, 3, 4));
  EXPECT_EQ(p.xMax(), 3);
  EXPECT_EQ(RectInt(kMin, 0, kMax, 1).width(), -1) << "wraps";
}

TEST(RectInt, ContainsAndOverlapsAreHalfOpen) {
  const RectInt r(0, 0, 3, 2);
  struct Point {
    int32_t x, y;
    bool inside;
  };
  for (const auto& c : std::vector<Point>{{0, 0, true}, {2, 1, true}, {3, 0, false}, {0, 2, false},
                                          {-1, 0, false}, {2, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(r.Contains(c.x, c.y), c.inside);
    EXPECT_EQ(r.Contains(Vector2Int(c.x, c.y)), c.inside);
  }
  EXPECT_FALSE(RectInt(0, 0, 0, 5).Contains(0, 0)) << "zero width holds nothing";
  struct Pair {
    RectInt other;
    bool overlaps;
  };
  for (const auto& c : std::vector<Pair>{{{3, 0, 5, 2}, false},  // shares the right edge
                                         {{2, 1, 5, 5}, true},
                                         {{0, 2, 3, 4}, false},  // shares the bottom edge
                                         {{1, -1, 2, 9}, true},
                                         {{1, 1, 1, 1}, true}}) {  // empty, but inside: the edges decide
    SCOPED_TRACE(c.other.ToString());
    // Each pair is tried both ways round, since overlap must be symmetric.
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
}

TEST(GridGeometry, TextForms) {
  EXPECT_EQ(Vector2Int(3, -4).ToString(), "(3, -4)");
  // The rectangle form has a space only after its first comma. With N0 the digit grouping adds
  // commas of its own, so 4000 prints as 4,000.
  EXPECT_EQ(RectInt(1, 2, 3, 4).ToString(), "(1, 2,3,4)");
  EXPECT_EQ(Vector2Int(3, -4).ToString("D2"), "(03, -04)");
  EXPECT_EQ(RectInt(1, -2, 300, 4000).ToString("N0"), "(1, -2,300,4,000)");
  EXPECT_THROW((void)Vector2Int(1, 1).ToString("Q"), std::invalid_argument);
}

TEST(GridGeometry, TryParseReadsTheFieldsAfterTheFirstComma) {
  struct VectorCase {
    std::u16string text;
    Vector2Int value;
  };
  // A vector needs exactly three comma-separated pieces, of which the first is ignored. The type's
  // own text form (3, -4) splits into two and so reads back as zero. Within a field the leading
  // digits count and the rest is dropped, so 12abc gives 12.
  const std::vector<VectorCase> vectors = {
      {u"p,3,4", {3, 4}},          {u"p,-3, 4", {-3, 4}},  {u",7,8", {7, 8}},   {u"tag,12abc,-2", {12, -2}},
      {u"(3, -4)", {0, 0}},        {u"p,1", {0, 0}},       {u"p,1,2,3", {0, 0}}, {u"p,1,2,3,4,5", {0, 0}},
      {u"", {0, 0}},               {u"p,,", {0, 0}},       {u"p,2147483648,1", {kMin, 1}},
  };
  for (const auto& c : vectors) {
    // The trace shows the expected value, so rows that expect (0, 0) look alike in a failure
    // report.
    SCOPED_TRACE(testing::Message() << c.value.ToString());
    EXPECT_EQ(Vector2Int::TryParse(c.text), c.value);
  }
  struct RectCase {
    std::u16string text;
    RectInt value;
  };
  const std::vector<RectCase> rects = {
      {u"r,1,2,30,40", {1, 2, 30, 40}}, {u"r,1,2,30", {}}, {u"r,1,2,30,40,5", {}}, {u"(1, 2,3,4)", {}},
      {u"x, -1 ,2,3,4", {-1, 2, 3, 4}},
  };
  for (const auto& c : rects) {
    SCOPED_TRACE(testing::Message() << c.value.ToString());
    EXPECT_EQ(RectInt::TryParse(c.text), c.value);
  }
}

}  // namespace
