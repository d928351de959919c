#include "engine/arc_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/profile_segment.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct ChordPoint {
  double x, y;
};

std::vector<ChordPoint> ChordPoints(const NcFlatArc& arc, double tolerance) {
  std::vector<ChordPoint> points;
  EXPECT_TRUE(NcForEachChordPoint(arc, tolerance, [&points](double x, double y) {
    points.push_back({x, y});
    return true;
  }));
  return points;
}

ProfileSegment Segment(std::uint16_t type, ChordPoint start, ChordPoint end, ChordPoint centre) {
  return ProfileSegment{nullptr, nullptr, {start.x, start.y}, {end.x, end.y}, {centre.x, centre.y}, type, 0, 0};
}

ChordPoint OnCircle(double radius, double degrees) {
  return {radius * std::cos(degrees * kPi / 180), radius * std::sin(degrees * kPi / 180)};
}

// The arcs of each user: a turning insert's nose and a form tool's arc
// (profile segments, the turning cut and the insert solid alike), an arc
// of a cutter library entry (its own radius, the shorter way round), and
// one no wider than the tolerance. The points lie on the arc, from its
// start towards its end, in even steps whose chords stray no farther
// than the tolerance, and the last chord ends at the arc's end.
TEST(ArcSteps, ChordsOfEveryUsersArcsKeepWithinTheTolerance) {
  const ProfileSegment nose = Segment(kProfileInsertArc, {1.8, 1}, {1, 1.8}, {1, 1});
  const ProfileSegment clockwise = Segment(kProfileClockwiseArc, {1, 1.8}, {1.8, 1}, {1, 1});
  const ProfileSegment acrossMinusX = Segment(kProfileInsertArc, OnCircle(5, 170), OnCircle(5, -170), {0, 0});
  const ProfileSegment onAxis = Segment(kProfileCounterClockwiseAxisArc, {0, -2}, {0, 2}, {0, 0});
  struct Case {
    const char* name;
    NcFlatArc arc;
    double tolerance;
    double sweep;
    int points;
  } cases[] = {
      {"insert nose", NcProfileSegmentArc(nose), 0.002, kPi / 2, 11},
      {"clockwise segment", NcProfileSegmentArc(clockwise), 0.002, -kPi / 2, 11},
      {"counter-clockwise across -x", NcProfileSegmentArc(acrossMinusX), 0.01, kPi / 9, 2},
      {"axis arc", NcProfileSegmentArc(onAxis), 0.01, kPi, 15},
      {"library arc", NcFlatArc{{0, 0}, 10, kPi / 4, -0.75 * kPi}, 0.01, -0.75 * kPi, 26},
      {"radius within the tolerance", NcFlatArc{{0, 0}, 0.002, 0, kPi}, 0.002, kPi, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.arc.sweep, c.sweep, 1e-12);
    const std::vector<ChordPoint> points = ChordPoints(c.arc, c.tolerance);
    ASSERT_EQ(static_cast<int>(points.size()), c.points);
    const double step = c.sweep / (c.points + 1);
    EXPECT_LE(c.arc.radius * (1 - std::cos(step / 2)), c.tolerance);
    for (int k = 0; k < c.points; ++k) {
      const double angle = c.arc.startAngle + step * (k + 1);
      EXPECT_NEAR(points[k].x, c.arc.centre[0] + c.arc.radius * std::cos(angle), 1e-12) << k;
      EXPECT_NEAR(points[k].y, c.arc.centre[1] + c.arc.radius * std::sin(angle), 1e-12) << k;
    }
  }
  // A segment's arc ends where the segment does.
  for (const ProfileSegment* s : {&nose, &clockwise, &acrossMinusX, &onAxis}) {
    const NcFlatArc arc = NcProfileSegmentArc(*s);
    const double end = arc.startAngle + arc.sweep;
    EXPECT_NEAR(arc.centre[0] + arc.radius * std::cos(end), s->end[0], 1e-12);
    EXPECT_NEAR(arc.centre[1] + arc.radius * std::sin(end), s->end[1], 1e-12);
  }
}

TEST(ArcSteps, AVisitThatFailsStopsTheChords) {
  int visits = 0;
  EXPECT_FALSE(NcForEachChordPoint(NcFlatArc{{0, 0}, 10, 0, kPi}, 0.01, [&visits](double, double) {
    ++visits;
    return false;
  }));
  EXPECT_EQ(visits, 1);
}

}  // namespace
