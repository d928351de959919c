#include "apt/arc_motions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "apt/add_motion.h"
#include "apt/arc_geometry.h"
#include "apt/tool_group.h"
#include "support/reader_fixture.h"

namespace {

class ArcMotionsTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ncEngine.settings.CircInterpTolr = 0.001f;
  }

  // A previous motion at the arc's start.
  void StartAt(float x, float y, float z, float i = 0, float j = 0, float k = 1) {
    ASSERT_EQ(AddMotion(x, y, z, i, j, k, 1, 0), kAptBuildDone);
  }

  // The motions after the one that placed the start.
  static std::vector<ClMotion*> ArcMotions() {
    std::vector<ClMotion*> motions = AllMotions();
    if (!motions.empty()) motions.erase(motions.begin());
    return motions;
  }

  static double Distance(const ClMotion* m, double x, double y, double z) {
    return std::sqrt((m->tip[0] - x) * (m->tip[0] - x) + (m->tip[1] - y) * (m->tip[1] - y) +
                     (m->tip[2] - z) * (m->tip[2] - z));
  }
};

const float kOrigin[3] = {0, 0, 0};
const float kUp[3] = {0, 0, 1};

TEST_F(ArcMotionsTest, QuarterArcIsCutIntoChordsWithinTheTolerance) {
  StartAt(1, 0, 0);
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, 1, 0};
  ASSERT_EQ(AddArcMotions(start, end, kOrigin, kUp, 1.0f, 7, 0, 0, 1), kAptBuildDone);

  const auto arc = ArcMotions();
  // Steps of 2 acos(0.999): 18 chord points below a quarter turn, then the end.
  ASSERT_EQ(arc.size(), 19u);
  EXPECT_LT(Distance(arc.front(), 1, 0, 0), 1e-6);
  EXPECT_LT(Distance(arc.back(), 0, 1, 0), 1e-6);
  for (std::size_t n = 0; n < arc.size(); ++n) {
    EXPECT_NEAR(std::hypot(arc[n]->tip[0], arc[n]->tip[1]), 1.0, 1e-6);
    EXPECT_EQ(arc[n]->clId, 7);
    if (n == 0) continue;
    // The middle of each chord stays within the tolerance of the circle.
    const double mx = (arc[n]->tip[0] + arc[n - 1]->tip[0]) / 2;
    const double my = (arc[n]->tip[1] + arc[n - 1]->tip[1]) / 2;
    EXPECT_LE(1.0 - std::hypot(mx, my), 0.001 + 1e-6);
  }
}

TEST_F(ArcMotionsTest, ArcEndingAtItsStartIsAFullCircle) {
  StartAt(2, 1, 5);
  const float start[3] = {2, 1, 5};
  const float centre[3] = {1, 1, 5};
  ASSERT_EQ(AddArcMotions(start, start, centre, kUp, 1.0f, 7, 0, 0, 1), kAptBuildDone);
  const auto arc = ArcMotions();
  const double step = 2 * std::acos(1 - 0.001);
  EXPECT_EQ(arc.size(), static_cast<std::size_t>(std::ceil(2 * std::numbers::pi / step)) + 1);
  EXPECT_LT(Distance(arc.back(), 2, 1, 5), 1e-5);
  // The circle passes the opposite side.
  bool opposite = false;
  for (const ClMotion* m : arc) opposite |= Distance(m, 0, 1, 5) < step;
  EXPECT_TRUE(opposite);
}

TEST_F(ArcMotionsTest, ClockwiseArcTurnsAboutTheReversedAxis) {
  StartAt(1, 0, 0);
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, -1, 0};
  const float down[3] = {0, 0, -1};
  ASSERT_EQ(AddArcMotions(start, end, kOrigin, down, 1.0f, 7, 0, 0, 1), kAptBuildDone);
  const auto arc = ArcMotions();
  EXPECT_EQ(arc.size(), 19u);
  for (const ClMotion* m : arc) EXPECT_LE(m->tip[1], 1e-6);
}

// Arcs whose end lies off the start's plane along the axis, and one whose
// centre does: the circle lies in the start's plane, at the given radius
// from the axis line, and a helix climbs along the axis in proportion to
// the angle turned, its last point the end point itself.
TEST_F(ArcMotionsTest, HelixClimbsAlongTheAxisInStepWithTheTurn) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* caption;
    float start[3], end[3], centre[3], axis[3];
    float radius;
    double sweep, lead;
  };
  const Case cases[] = {
      {"half turn down", {10, 0, 0}, {-10, 0, -4}, {0, 0, 0}, {0, 0, 1}, 10, pi, -4},
      {"centre given at the end's height", {10, 0, 0}, {-10, 0, -4}, {0, 0, -4}, {0, 0, 1}, 10, pi, -4},
      {"full turn straight down", {10, 0, 0}, {10, 0, -2}, {0, 0, 0}, {0, 0, 1}, 10, 2 * pi, -2},
      {"clockwise quarter climbing", {0, 5, 1}, {5, 0, 3}, {0, 0, 1}, {0, 0, -1}, 5, pi / 2, -2},
      {"half turn about x", {0, 5, 0}, {3, -5, 0}, {0, 0, 0}, {1, 0, 0}, 5, pi, 3},
      {"flat, centre above the plane", {1, 0, 0}, {0, 1, 0}, {0, 0, 5}, {0, 0, 1}, 1, pi / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    FreeToolpath();
    ResetReaderState();
    StartAt(c.start[0], c.start[1], c.start[2]);
    ASSERT_EQ(AddArcMotions(c.start, c.end, c.centre, c.axis, c.radius, 7, 0, 0, 1), kAptBuildDone);
    const auto arc = ArcMotions();
    const double step = 2 * std::acos(1 - 0.001 / c.radius);
    ASSERT_EQ(arc.size(), static_cast<std::size_t>(std::ceil(c.sweep / step)) + 1);

    // The frame of the turn: n along the axis, u from the axis to the start,
    // v a quarter-turn ahead.
    ArcVector n = ArcVectorFrom(c.axis);
    ASSERT_TRUE(MakeUnit(n));
    const ArcVector start = ArcVectorFrom(c.start);
    const ArcVector toStart = start - ArcVectorFrom(c.centre);
    ArcVector u = toStart - Dot(toStart, n) * n;
    ASSERT_TRUE(MakeUnit(u));
    const ArcVector v = Cross(n, u);
    for (std::size_t index = 0; index + 1 < arc.size(); ++index) {
      const ArcVector offset = ArcVectorFrom(arc[index]->tip) - start;
      const double climb = Dot(offset, n);
      const ArcVector radial = toStart - Dot(toStart, n) * n + offset - climb * n;
      EXPECT_NEAR(std::sqrt(Dot(radial, radial)), c.radius, 1e-4) << index;
      double theta = std::atan2(Dot(radial, v), Dot(radial, u));
      if (theta < -1e-6) theta += 2 * pi;
      EXPECT_NEAR(theta, index * step, 1e-5) << index;
      EXPECT_NEAR(climb, theta / c.sweep * c.lead, 1e-4) << index;
    }
    const float* last = arc.back()->tip;
    if (c.lead != 0) {
      EXPECT_EQ(last[0], c.end[0]);
      EXPECT_EQ(last[1], c.end[1]);
      EXPECT_EQ(last[2], c.end[2]);
    } else {
      EXPECT_LT(Distance(arc.back(), c.end[0], c.end[1], c.end[2]), 1e-5);
    }
  }
}

TEST_F(ArcMotionsTest, RadiusBelowTheToleranceIsOneChord) {
  StartAt(0.0005f, 0, 0);
  const float start[3] = {0.0005f, 0, 0};
  const float end[3] = {-0.0005f, 0, 0};
  ASSERT_EQ(AddArcMotions(start, end, kOrigin, kUp, 0.0005f, 7, 0, 0, 1), kAptBuildDone);
  const auto arc = ArcMotions();
  ASSERT_EQ(arc.size(), 2u);
  EXPECT_LT(Distance(arc[0], 0.0005, 0, 0), 1e-9);
  EXPECT_LT(Distance(arc[1], -0.0005, 0, 0), 1e-9);
}

TEST_F(ArcMotionsTest, ToleranceNotAboveZeroFallsBackToTheDefault) {
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, 1, 0};
  std::size_t counts[2];
  const float tolerances[2] = {0.0f, kDefaultArcTolerance};
  for (int n = 0; n < 2; ++n) {
    ncEngine.settings.CircInterpTolr = tolerances[n];
    StartAt(1, 0, 0);
    const std::size_t before = AllMotions().size();
    ASSERT_EQ(AddArcMotions(start, end, kOrigin, kUp, 1.0f, 7, 0, 0, 1), kAptBuildDone);
    counts[n] = AllMotions().size() - before;
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(counts[1], 7u);  // steps of 2 acos(0.99)
}

TEST_F(ArcMotionsTest, ChordCountIsCapped) {
  ncEngine.settings.CircInterpTolr = 1e-9f;
  StartAt(1000, 0, 0);
  const float start[3] = {1000, 0, 0};
  ASSERT_EQ(AddArcMotions(start, start, kOrigin, kUp, 1000.0f, 7, 0, 0, 1), kAptBuildDone);
  EXPECT_LE(ArcMotions().size(), static_cast<std::size_t>(kMaxArcChords) + 1);
}

TEST_F(ArcMotionsTest, ChordAxesFollowTheMultiAxisSwitch) {
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, 1, 0};
  struct Case {
    bool multax;
    float given[3];
    float first[3];  // the axis of the first chord point
    float last[3];
  };
  const float tilt = std::sqrt(0.5f);
  const Case cases[] = {
      {false, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}},          // the current tool axis
      {true, {0.02f, 0, 1}, {0.02f, 0, 1}, {0.02f, 0, 1}},  // close to the last: kept as given
      {true, {tilt, 0, tilt}, {0, 0, 1}, {tilt, 0, tilt}},  // turned in equal shares
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multax);
    FreeToolpath();
    ResetReaderState();
    aptReader.multiAxisStatements = c.multax;
    StartAt(1, 0, 0);
    ASSERT_EQ(AddArcMotions(start, end, kOrigin, kUp, 1.0f, 7, c.given[0], c.given[1], c.given[2]), kAptBuildDone);
    const auto arc = ArcMotions();
    ASSERT_EQ(arc.size(), 19u);
    const float length = std::sqrt(c.first[0] * c.first[0] + c.first[1] * c.first[1] + c.first[2] * c.first[2]);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(arc.front()->axis[a], c.first[a] / length, 1e-6);
      EXPECT_NEAR(arc.back()->axis[a], c.last[a] / std::sqrt(c.last[0] * c.last[0] + c.last[2] * c.last[2]), 1e-6);
    }
    // A turned axis has reached the given one at the last chord point.
    if (c.given[0] == tilt) {
      EXPECT_NEAR(arc[arc.size() - 2]->axis[0], tilt, 1e-5);
    }
  }
}

TEST_F(ArcMotionsTest, ArcsWithoutAPlaneAreBadParameters) {
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, 1, 0};
  const float zero[3] = {0, 0, 0};
  const float alongStart[3] = {1, 0, 0};
  // No previous motion: no start.
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, kUp, 1.0f, 7, 0, 0, 1), kArcBadParameter);
  EXPECT_TRUE(AllMotions().empty());

  StartAt(1, 0, 0);
  EXPECT_EQ(AddArcMotions(kOrigin, end, kOrigin, kUp, 1.0f, 7, 0, 0, 1), kArcBadParameter);   // start on the centre
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, zero, 1.0f, 7, 0, 0, 1), kArcBadParameter);    // no axis
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, alongStart, 1.0f, 7, 0, 0, 1), kArcBadParameter);
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, kUp, 0.0f, 7, 0, 0, 1), kArcBadParameter);     // no radius
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, kUp, NAN, 7, 0, 0, 1), kArcBadParameter);
  EXPECT_EQ(AllMotions().size(), 1u);
}

TEST_F(ArcMotionsTest, OutOfMemoryEndsTheArcKeepingTheChordsMade) {
  StartAt(1, 0, 0);
  const float start[3] = {1, 0, 0};
  const float end[3] = {0, 1, 0};
  NcSetAllocationBudget(5);
  EXPECT_EQ(AddArcMotions(start, end, kOrigin, kUp, 1.0f, 7, 0, 0, 1), kAptBuildOutOfMemory);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(ArcMotions().size(), 5u);
}

TEST_F(ArcMotionsTest, CircularMacroClimbsAlongItsNormalAsAHelix) {
  StartAt(0, 0, 9);
  const float p1[3] = {1, 0, 0};
  const float p2[3] = {0, 1, 0};
  const float p3[3] = {1, 0, 0.5f};  // once round, 0.5 higher
  ASSERT_EQ(AddCircularMotion(p1, p2, p3, kOrigin, 4), kAptBuildDone);
  const auto arc = ArcMotions();
  ASSERT_GT(arc.size(), 10u);
  EXPECT_LT(Distance(arc.front(), 1, 0, 0), 1e-6);
  EXPECT_LT(Distance(arc.back(), 1, 0, 0.5), 1e-5);
  for (const ClMotion* m : arc) {
    EXPECT_NEAR(std::hypot(m->tip[0], m->tip[1]), 1.0, 1e-5);
    double theta = std::atan2(m->tip[1], m->tip[0]);
    if (theta < 0) theta += 2 * std::numbers::pi;
    if (m != arc.back() && m != arc.front()) {
      EXPECT_NEAR(m->tip[2], theta / (2 * std::numbers::pi) * 0.5, 1e-5);
    }
    EXPECT_NE(m->attr, nullptr);  // every chord records the modal state
    EXPECT_EQ(m->clId, 4);
  }
}

TEST_F(ArcMotionsTest, CircularMacroRunsTowardsItsSidePoint) {
  StartAt(0, 0, 0);
  const float p1[3] = {1, 0, 0};
  const float p2[3] = {0, -1, 0};
  const float p3[3] = {-1, 0, 0.0005f};  // a lead below 0.001 is none
  ASSERT_EQ(AddCircularMotion(p1, p2, p3, kOrigin, 4), kAptBuildDone);
  for (const ClMotion* m : ArcMotions()) {
    EXPECT_LE(m->tip[1], 1e-6);
    EXPECT_EQ(m->tip[2], 0.0f);
  }
}

TEST_F(ArcMotionsTest, CircularMacroWithoutAPlaneIsABadParameter) {
  const float p1[3] = {1, 0, 0};
  const float p2[3] = {2, 0, 0};
  const float p3[3] = {-1, 0, 0};
  EXPECT_EQ(AddCircularMotion(p1, p2, p3, kOrigin, 4), kArcBadParameter);   // points in one line
  EXPECT_EQ(AddCircularMotion(kOrigin, p2, p3, kOrigin, 4), kArcBadParameter);  // start on the centre
  EXPECT_TRUE(AllMotions().empty());
}

}  // namespace
