/*
 * Pins down the conventions of the math types: rotation order, angle ranges, matrix composition,
 * byte rounding, and the helpers' behaviour at their edges. The tests share no state and can run
 * in any order. Rotations are judged by where they send a vector or by the angle between them,
 * never by their raw components, because two different quaternions or Euler triples can describe
 * the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/LayerMask.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "support/ExpectNear.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

using testing_support::Near;

namespace {

TEST(Math, EulerAnglesTurnAboutTheWorldAxesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      // z first: right turns up, then x = 90 takes up to forward.
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
}

TEST(Math, EulerAnglesRoundTripAndWrapInto0To360) {
  const Vector3 angles[] = {{10, 20, 30}, {-30, 200, 5}, {80, -45, 170}, {0, 0, 0}};
  for (Vector3 a : angles) {
    // The angles read back are not compared with the input, since wrapping changes them: an x of
    // -30 may come back as 330. Only the range and the resulting rotation are fixed.
    const Quaternion q = Quaternion::Euler(a);
    const Vector3 back = q.eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.01f) << a.x << " " << a.y << " " << a.z;
  }
  // Straight up: still the same rotation.
  const Quaternion up = Quaternion::Euler(90, 30, 0);
  // At x = 90 the y and z turns share one axis, so the 30 degrees may come back divided
  // differently between them. The tolerance is wider here than in the loop above.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(up.eulerAngles()), up), 0.05f);
}

TEST(Math, LookRotationFromToAndSlerp) {
  const Quaternion look = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
  EXPECT_TRUE(Near(look * Vector3::forward(), Vector3{1, 0, 1}.normalized()));
  EXPECT_TRUE(Near(look * Vector3::up(), Vector3::up()));
  // Forward and up are parallel here, so the up hint cannot settle the roll. The forward direction
  // must still be met.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right(), Vector3::back()) * Vector3::right(), Vector3::back()));
  // Opposite vectors have a zero cross product and so give no turning axis. Some perpendicular
  // axis has to be picked for the half turn.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left()));
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0, 0.01f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 0.01f);
}

TEST(Math, MatricesComposeInvertAndTransformPoints) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  const Matrix4x4 product = m * m.inverse();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
  }
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 0}), {1, 2, 3}));
  // Subtracting the translation leaves scale followed by rotation: the unit x vector becomes (2,
  // 0, 0) and is then turned.
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}) - Vector3{1, 2, 3}, Quaternion::Euler(10, 20, 30) * Vector3{2, 0, 0}));
  EXPECT_TRUE(Near(m.MultiplyVector({0, 1, 0}), Quaternion::Euler(10, 20, 30) * Vector3{0, 3, 0}));
  // The determinant is the product of the scales, 2 * 3 * 4 = 24, as rotation and translation do
  // not change it.
  EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero()) << "a singular matrix has no inverse";
}

TEST(Math, ColoursConvertToBytesRoundedAndClamped) {
  // 0.5 * 255 = 127.5 rounds up to 128, and the out-of-range 2 is clamped to 255.
  EXPECT_EQ(engine::Color32::From({1, 0.5f, 0, 2}), (engine::Color32{255, 128, 0, 255}));
  EXPECT_EQ(engine::Color32::From({-1, 0.2f, 1.0f / 255, 0}), (engine::Color32{0, 51, 1, 0}));
  EXPECT_FLOAT_EQ((engine::Color32{51, 0, 0, 255}).ToColor().r, 0.2f);
  // The factor 2 is clamped to 1, so the result stops at white.
  EXPECT_FLOAT_EQ(engine::Color::Lerp(engine::Color::black(), engine::Color::white(), 2).r, 1.0f);
}

TEST(Math, HelpersRectsAndLayers) {
  using engine::Mathf;
  // The short way from 350 to 10 passes through 0 and is +20, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  // The value runs up to 2 and back down, so 3.5 gives 4 - 3.5 = 0.5.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2) << "halves go to the even neighbour";
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  const engine::Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 2})) << "the maximum edge is outside";
  EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
  // Layer 0 gives bit 0 and layer 5 gives bit 5, 1 + 32 = 33. The unknown name adds no bit.
  EXPECT_EQ(engine::LayerMask::GetMask({"Default", "UI", "nothing"}).value, 0b100001u);
}

}  // namespace
