/*
 * Checks rotation about an arbitrary line and the transform that lays such a line on the z axis.
 * Angles are in degrees, and a factor of -1 reverses the turn. The matrix and the in-place vector
 * method must give the same result.
 */
#include "foundation/line_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/geometry_expect.h"

// Directions need not have unit length. In the offset case the line stands at x = 1, y = 1, so a
// half turn takes (2, 1, 7) to (0, 1, 7) and leaves z alone.
TEST(MakeLineRotation, TurnsRightHandedAboutTheLine) {
  const struct {
    const char* name;
    Vector3 point, direction;
    float angle, factor;
    Vector3 in, out;
  } cases[] = {
      {"z through origin", {0, 0, 0}, {0, 0, 1}, 90, 1, {1, 0, 0}, {0, 1, 0}},
      {"along x skips the first turn", {0, 0, 0}, {2, 0, 0}, 90, 1, {0, 1, 0}, {0, 0, 1}},
      {"along -x", {0, 0, 0}, {-1, 0, 0}, 90, 1, {0, 1, 0}, {0, 0, -1}},
      {"y", {0, 0, 0}, {0, 1, 0}, 90, 1, {0, 0, 1}, {1, 0, 0}},
      {"offset line", {1, 1, 0}, {0, 0, 1}, 180, 1, {2, 1, 7}, {0, 1, 7}},
      {"negative factor turns back", {1, 1, 0}, {0, 0, 1}, 90, -1, {2, 1, 0}, {1, 0, 0}},
      {"body diagonal", {0, 0, 0}, {1, 1, 1}, 120, 1, {1, 0, 0}, {0, 1, 0}},
      {"point on the line stays", {1, 2, 3}, {0.3f, -2, 1}, 77, 1, {1.3f, 0, 4}, {1.3f, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix4 m = MakeLineRotation(c.point, c.direction, c.angle, c.factor);
    ExpectNear(Transformed(c.in, m), c.out);
    Vector3 turned = c.in;
    turned.RotateAboutLine(c.point, c.direction, c.angle, c.factor);
    ExpectNear(turned, c.out);
  }
}

TEST(MakeLineRotation, ZeroLineGivesTheIdentity) {
  // Factor 1 is paired with a zero direction and factor 0 with a proper one, so each cause of no
  // turn is tried alone.
  for (float factor : {1.0f, 0.0f}) {
    const Vector3 direction = factor == 0 ? Vector3(1, 2, 3) : Vector3();
    ExpectMatrixNear(MakeLineRotation(Vector3(4, 5, 6), direction, 30, factor).m, Matrix4().m, 0);
  }
}

TEST(MakeAxisAlignment, MovesTheLineOntoTheZAxis) {
  const Vector3 point(1, -2, 3);
  const Vector3 directions[] = {{0, 0, 1}, {0, 0, -2}, {3, 0, 0}, {0, -1, 0}, {1, 2, 2}};
  for (const Vector3& direction : directions) {
    // Folds the direction into one number for the failure message: (1, 2, 2) shows as 221.
    SCOPED_TRACE(direction.x + 10 * direction.y + 100 * direction.z);
    const Matrix4 m = MakeAxisAlignment(point, direction);
    ExpectNear(Transformed(point, m), Vector3(0, 0, 0));
    // Alignment keeps lengths, so the far end of the direction (1, 2, 2) must land on (0, 0, 3).
    const float length = std::sqrt(float(direction.Dot(direction)));
    ExpectNear(Transformed(point.Add(direction), m), Vector3(0, 0, length));
    // A determinant of 1 rules out scaling and mirroring.
    EXPECT_NEAR(m.Determinant(), 1.0, 1e-6);
  }
  ExpectMatrixNear(MakeAxisAlignment(Vector3(), Vector3(0, 0, 1)).m, Matrix4().m, 0);
}

TEST(MakeAxisAlignment, ZeroDirectionOnlyMovesThePoint) {
  const Matrix4 m = MakeAxisAlignment(Vector3(1, 2, 3), Vector3());
  ExpectNear(Transformed(Vector3(1, 2, 3), m), Vector3());
  ExpectNear(Transformed(Vector3(2, 2, 3), m), Vector3(1, 0, 0));
}
