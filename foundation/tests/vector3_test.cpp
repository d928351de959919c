/*
 * Checks the arithmetic of Vector3 and HPoint on small cases that can be worked out by hand.
 * Results that pass through rounding or trigonometry are compared within a tolerance, while values
 * that must come out unchanged or exact use EXPECT_EQ. Matrices are built with Matrix4 and applied
 * to points, directions and homogeneous points, so these tests also fix the convention that a
 * vector is a row multiplied from the left.
 */
#include "foundation/vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/hpoint.h"
#include "foundation/matrix4.h"
#include "support/geometry_expect.h"

namespace {

// A point list that owns what it is given, as the typed lists do.
struct PointList {
  std::vector<std::unique_ptr<Vector3>> points;
  void Add(Vector3* point) { points.emplace_back(point); }
};

}  // namespace

TEST(Vector3, CrossIsRightHandedAndDotIsDouble) {
  ExpectNear(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
  ExpectNear(Vector3(0, 0, 1).Cross(Vector3(0, 1, 0)), Vector3(-1, 0, 0));
  // (1 + 2^-23)^2 needs more bits than a float holds.
  const float x = 1.0f + std::ldexp(1.0f, -23);
  // The exact square is 1 + 2^-22 + 2^-46, which fits in a double; in float arithmetic the last
  // term would be lost.
  EXPECT_EQ(Vector3(x, 0, 0).Dot(Vector3(x, 0, 0)), 1.0 + std::ldexp(1.0, -22) + std::ldexp(1.0, -46));
}

TEST(Vector3, NormalizeGivesUnitLengthAndLeavesZeroAlone) {
  // The length is 5, so the components become 3/5 and 4/5.
  Vector3 v(3, 0, 4);
  v.Normalize();
  ExpectNear(v, Vector3(0.6f, 0, 0.8f), 1e-7);

  Vector3 zero;
  zero.Normalize();
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
}

TEST(Vector3, DiffersInAllNeedsEveryComponentToDiffer) {
  // One matching component is enough for false: (1, 5, 6) shares just its x with (1, 2, 3).
  const struct {
    Vector3 v;
    bool differs;
  } cases[] = {
      {{1, 5, 6}, false}, {{4, 2, 6}, false}, {{4, 5, 3}, false},
      {{4, 5, 6}, true},  {{1, 2, 3}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.DiffersInAll(1, 2, 3), c.differs) << c.v.x << ", " << c.v.y << ", " << c.v.z;
  }
}

TEST(Vector3, TransformMovesPointsButNotDirections) {
  Matrix4 m;
  m.SetIdentity();
  m.Translate(10, 0, 0);
  ExpectNear(Transformed(Vector3(1, 2, 3), m), Vector3(11, 2, 3));
  Vector3 direction(1, 2, 3);
  direction.TransformDirection(m);
  ExpectNear(direction, Vector3(1, 2, 3));

  // A quarter turn in radians about z, with a translation before and after it. The direction must
  // turn from x to y and pick up neither translation.
  m.RotateAboutAxis(std::acos(-1.0f) / 2, 2);
  m.Translate(0, 0, 5);
  direction = Vector3(1, 0, 0);
  direction.TransformDirection(m);
  ExpectNear(direction, Vector3(0, 1, 0));
}

TEST(Vector3, FromHomogeneousDividesByW) {
  Vector3 v;
  const Vector3 copy = v.FromHomogeneous(HPoint(2, 4, 6, 2));
  ExpectNear(v, Vector3(1, 2, 3));
  ExpectNear(copy, v);
  // A point at infinity keeps its direction instead of becoming infinite.
  v.FromHomogeneous(HPoint(1, -2, 3, 0));
  ExpectNear(v, Vector3(1, -2, 3));
}

TEST(HPoint, SetNormalizeAndTransform) {
  HPoint h;
  h.Set(Vector3(1, 2, 3));
  EXPECT_EQ(h.w, 1.0f);

  Matrix4 m;
  // For (1, 2, 3, 1) this gives x = 1 * 2 + 1 = 3, y = 2 * 2 + 1 = 5, z = 3 * 2 + 1 = 7 and w = 3.
  m.Set(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 1, 1, 1, 1, 0);  // w' = z
  const HPoint projected = h.Transform(m);
  EXPECT_FLOAT_EQ(projected.x, 3);
  EXPECT_FLOAT_EQ(projected.y, 5);
  EXPECT_FLOAT_EQ(projected.z, 7);
  EXPECT_FLOAT_EQ(projected.w, 3);

  HPoint normalized = projected;
  normalized.Normalize();
  EXPECT_FLOAT_EQ(normalized.x, 1);
  EXPECT_FLOAT_EQ(normalized.z, 7.0f / 3);
  EXPECT_EQ(normalized.w, 1.0f);

  // With w = 0 there is nothing to divide by, so Normalize must leave the point as it is.
  HPoint atInfinity(1, 2, 3, 0);
  atInfinity.Normalize();
  EXPECT_EQ(atInfinity.x, 1.0f);
  EXPECT_EQ(atInfinity.w, 0.0f);
}

TEST(Vector3, RevolveAboutLineAddsTheCopyAndItsTurns) {
  // The start lies at distance 1 from a vertical axis through (1, 1). Four points over 360 degrees
  // are 90 apart, and the full turn is not added as a duplicate of the start. Two points over 90
  // degrees are 45 apart, so the second is at 1 + cos 45 = 1.7071 and the end angle itself is not
  // reached.
  const Vector3 axisPoint(1, 1, 0), axis(0, 0, 1), start(2, 1, 5);
  const struct {
    int count;
    float angle;
    std::vector<Vector3> expected;
  } cases[] = {
      {4, 360, {{2, 1, 5}, {1, 2, 5}, {0, 1, 5}, {1, 0, 5}}},
      {2, 90, {{2, 1, 5}, {1.70710678f, 1.70710678f, 5}}},
      {1, 360, {{2, 1, 5}}},
      {0, 360, {{2, 1, 5}}},
      {-3, 360, {{2, 1, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    PointList list;
    start.RevolveAboutLine(axisPoint, axis, c.count, list, c.angle);
    ASSERT_EQ(list.points.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) ExpectNear(*list.points[i], c.expected[i]);
  }
}
