/*
 * Checks lines, arcs and lists of them, both as chains of points and as rings of points revolved
 * about the y axis. Discretize and Revolve append to the caller's vector, so it has to be cleared
 * between calls that are counted separately. The choice of ends decides whether the first or last
 * sample is left out, which lets neighbouring curves join without a doubled point. Points closer
 * together than a small tolerance count as one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/tests/support/geometry_expect.h"
#include "modeller/arc.h"
#include "modeller/curve_list.h"
#include "modeller/line.h"

TEST(Line, ChainTakesTheEndsItIsAskedFor) {
  const Line line = Line::FromPoints(Vector3(1, 2, 0), Vector3(4, 6, 0));
  // The offset is (3, 4), so the length is 5 and the direction (0.6, 0.8).
  EXPECT_FLOAT_EQ(line.length, 5);
  ExpectNear(line.direction, Vector3(0.6f, 0.8f, 0));
  ExpectNear(line.GetEnd(), Vector3(4, 6, 0));
  const struct {
    CurveEnds ends;
    size_t count;
    Vector3 first;
  } cases[] = {{kBothEnds, 2, {1, 2, 0}}, {kEndOnly, 1, {4, 6, 0}}, {kStartOnly, 1, {1, 2, 0}}};
  for (const auto& c : cases) {
    std::vector<Vector3> points;
    EXPECT_EQ(line.Discretize(0.025f, c.ends, points), 0);
    ASSERT_EQ(points.size(), c.count);
    ExpectNear(points[0], c.first);
  }

  // A line without length has no direction. Both calls refuse it with -1 and append nothing.
  const Line point = Line::FromPoints(Vector3(1, 1, 0), Vector3(1, 1, 0));
  std::vector<Vector3> points;
  std::vector<PointRing> rings;
  EXPECT_EQ(point.Discretize(0.025f, kBothEnds, points), -1);
  EXPECT_EQ(point.Revolve(0.025f, 14, kBothEnds, rings), -1);
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(rings.empty());
}

TEST(Line, RevolvesIntoRingsAndOnePointOnTheAxis) {
  const Line line = Line::FromPoints(Vector3(-1, 0, 0), Vector3(1, 2, 0));
  std::vector<PointRing> rings;
  EXPECT_EQ(line.Revolve(0.025f, 14, kBothEnds, rings), 0);
  ASSERT_EQ(rings.size(), 2u);
  // The start lies behind the axis: it is moved along the line onto it.
  ASSERT_EQ(rings[0].size(), 1u);
  ExpectNear(rings[0][0], Vector3(0, 1, 0));
  // The end lies at x = 1, so its 14 copies stand on a circle of radius 1 around the y axis, all
  // at height 2.
  ASSERT_EQ(rings[1].size(), 14u);
  for (const Vector3& p : rings[1]) {
    EXPECT_NEAR(std::hypot(p.x, p.z), 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-6);
  }
  EXPECT_FLOAT_EQ(Line::FromPoints(Vector3(1, 2, 0), Vector3(3, -1, 0)).GetMaxExtent(1), 2);
  // There is no axis 7, and the answer is 0 instead of a read past the coordinates.
  EXPECT_FLOAT_EQ(line.GetMaxExtent(7), 0);
}

TEST(Arc, SweepFollowsTheNormal) {
  const struct {
    Vector3 start, end, normal;
    double sweep;
  } cases[] = {
      {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1}, 90},
      {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}, 270},
      {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 1}, 180},
      {{0.5f, 0, 0}, {0.5f, 0.00005f, 0}, {0, 0, 1}, 360},
  };
  for (const auto& c : cases) {
    // The sweep runs counter-clockwise as seen against the normal, so turning the normal over
    // changes 90 degrees into 270. In the last case the ends are only 0.00005 apart and count as
    // one point, which makes a full circle, not a tiny arc.
    const Arc arc(c.start, c.end, Vector3(), c.normal);
    EXPECT_NEAR(arc.SweepAngle(), c.sweep, 1e-3) << c.normal.z << " " << c.end.x;
  }
  EXPECT_FLOAT_EQ(Arc(Vector3(2, 5, 0), Vector3(0, 7, 0), Vector3(0, 5, 0), Vector3(0, 0, 1))
                      .GetMaxExtent(1),
                  7);
}

TEST(Arc, SamplesByTheChordHeight) {
  const Arc arc(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(), Vector3(0, 0, 1));
  // At radius 1 a chord height of 0.025 allows a step of 2 * acos(0.975), about 25.7 degrees. The
  // quarter needs 90 / 25.7 = 3.5 steps, rounded up to 4 equal ones of 22.5 degrees, which gives 5
  // points.
  EXPECT_NEAR(arc.StepAngle(0.025f), 25.6, 0.1);
  std::vector<Vector3> points;
  EXPECT_EQ(arc.Discretize(0.025f, kBothEnds, points), 0);
  ASSERT_EQ(points.size(), 5u);
  for (size_t k = 0; k < points.size(); ++k) {
    const double angle = k * std::numbers::pi / 8;
    ExpectNear(points[k], Vector3(float(std::cos(angle)), float(std::sin(angle)), 0));
  }
  points.clear();
  arc.Discretize(0.025f, kEndOnly, points);
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points.back(), Vector3(0, 1, 0));

  // A coarse chord height, or none at all, still gives a bounded count.
  points.clear();
  // The chord height is larger than the radius, yet both ends are still produced.
  arc.Discretize(5.0f, kBothEnds, points);
  EXPECT_EQ(points.size(), 2u);
  points.clear();
  // A height of zero would ask for an endless number of steps, so the count has to be capped.
  arc.Discretize(0.0f, kBothEnds, points);
  EXPECT_LE(points.size(), 3601u);
}

TEST(Arc, RevolvesInnerSamplesIntoFullRings) {
  // A quarter from the axis out: the start ring is one point.
  const Arc arc(Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(), Vector3(0, 0, -1));
  std::vector<PointRing> rings;
  EXPECT_EQ(arc.Revolve(0.025f, 14, kBothEnds, rings), 0);
  ASSERT_EQ(rings.size(), 5u);
  EXPECT_EQ(rings[0].size(), 1u);
  for (size_t k = 1; k < rings.size(); ++k) EXPECT_EQ(rings[k].size(), 14u);
  rings.clear();
  // Leaving out the end drops the last of the five rings.
  arc.Revolve(0.025f, 14, kStartOnly, rings);
  EXPECT_EQ(rings.size(), 4u);
}

TEST(CurveList, PolylineSkipsPointsThatCoincide) {
  PointList points(3);
  // The second point is within the tolerance of the first. The single line starts at the second,
  // so the later point replaces the earlier one.
  for (const Vector3& p : {Vector3(0, 0, 0), Vector3(0, 0, 0.00005f), Vector3(1, 0, 0)}) {
    points.Add(new Vector3(p));
  }
  CurveList list(5);
  list.AddPolyline(points);
  // The points are freed before the list is read, so the lines must hold copies of them.
  points.DeleteAll();
  ASSERT_EQ(list.GetCount(), 1);
  ExpectNear(list.GetAt(0)->GetStart(), Vector3(0, 0, 0.00005f));
  ExpectNear(list.GetAt(0)->GetEnd(), Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(list.MaxExtent(0), 1);
  list.DeleteAll();
  EXPECT_FLOAT_EQ(list.MaxExtent(0), 0);
}
