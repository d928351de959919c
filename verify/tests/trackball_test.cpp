#include "verify/view/trackball.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/view_fixture.h"
#include "verify/view/rubber_band.h"

namespace {

float Norm(const float q[4]) { return std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]); }

// No displacement gives the identity; a drag to the right turns about the
// screen's vertical axis by a unit quaternion.
TEST(Trackball, RotationsOfADrag) {
  float q[4] = {9, 9, 9, 9};
  Trackball(q, 0.3f, -0.2f, 0.3f, -0.2f);
  EXPECT_EQ(q[0], 0);
  EXPECT_EQ(q[1], 0);
  EXPECT_EQ(q[2], 0);
  EXPECT_EQ(q[3], 1);
  Trackball(q, 0, 0, 0.5f, 0);
  EXPECT_NEAR(Norm(q), 1, 1e-6);
  EXPECT_EQ(q[0], 0);
  EXPECT_EQ(q[2], 0);
  EXPECT_LT(q[3], 1);
  // Far out the point lies on the hyperbolic sheet, still above zero.
  EXPECT_GT(ProjectToSphere(kTrackballRadius, 5, 5), 0);
}

// The summed rotation drifts from unit length as rounding accumulates;
// every 98th addition brings it back, and a zero quaternion becomes the
// identity instead of dividing by zero.
TEST(Trackball, SummedRotationIsRenormalised) {
  ResetQuatAdditions();
  const float grow[4] = {0, 0, 0, 1.001f};
  float total[4] = {0, 0, 0, 1};
  for (int i = 0; i < kQuatAdditionsPerNormalise; ++i) AddQuats(grow, total, total);
  EXPECT_GT(Norm(total), 1.05f);
  AddQuats(grow, total, total);
  EXPECT_NEAR(Norm(total), 1, 1e-6);

  float zero[4] = {0, 0, 0, 0};
  NormalizeQuat(zero);
  EXPECT_EQ(zero[3], 1);
  float axis[3] = {0, 0, 0};
  AxisToQuat(axis, 1.0f, zero);
  EXPECT_EQ(zero[3], 1);
}

// The matrix of a unit quaternion is a rotation: orthonormal rows, the
// identity for the identity.
TEST(Trackball, RotationMatrix) {
  float m[16];
  const float identity[4] = {0, 0, 0, 1};
  BuildRotMatrix(m, identity);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1 : 0) << i;
  float q[4] = {0.1f, -0.4f, 0.3f, 0.8f};
  NormalizeQuat(q);
  BuildRotMatrix(m, q);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      float dot = 0;
      for (int k = 0; k < 3; ++k) dot += m[a * 4 + k] * m[b * 4 + k];
      EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-6) << a << "," << b;
    }
}

class TrackballDragTest : public ViewTest {};

// A drag turns the view matrix of the press; a move that goes nowhere adds
// nothing, and the release keeps the turn in the saved matrix.
TEST_F(TrackballDragTest, DragTurnsTheView) {
  ViewGraphicsContext* view = AddView(100, 80, 1.0f, 50, 40);
  float start[16];
  std::copy(view->viewMatrix, view->viewMatrix + 16, start);
  TrackballDrag(view, 50, 40, kNcMouseDown);
  TrackballDrag(view, 50, 40, kNcMouseMove);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(view->viewMatrix[i], start[i]) << i;
  TrackballDrag(view, 70, 40, kNcMouseMove);
  TrackballDrag(view, 70, 40, kNcMouseUp);
  EXPECT_NE(view->viewMatrix[0], start[0]);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(view->savedViewMatrix[i], view->viewMatrix[i]) << i;
}

}  // namespace
