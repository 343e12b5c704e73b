/*
 * Compares two vectors by component and yields a gtest result that prints both on failure.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/Vector3.h"

namespace testing_support {

// Each component of `actual` within `eps` of `expected`.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float eps = 1e-4f) {
  const engine::Vector3 d = actual - expected;
  // The bound is inclusive; a NaN component makes its comparison false and so counts as a failure.
  if (std::fabs(d.x) <= eps && std::fabs(d.y) <= eps && std::fabs(d.z) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testing_support
