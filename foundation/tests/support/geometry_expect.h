// Comparisons of vectors and matrices for the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

inline void ExpectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-5) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parameters are plain pointers despite the [3], so the caller must pass at least three
// elements. The default tolerance is tighter than the float overload's because these are doubles.
inline void ExpectNear(const double actual[3], const double expected[3],
                       double tolerance = 1e-9) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
  }
}

// Reads sixteen elements from each side; A and B may differ, such as float against double.
template <class A, class B>
void ExpectMatrixNear(const A* actual, const B* expected, double tolerance) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
  }
}

// Transform changes its vector in place, so v is taken by value and the caller's stays as it was.
inline Vector3 Transformed(Vector3 v, const Matrix4& m) {
  v.Transform(m);
  return v;
}
