#include "apt/circle_statement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "apt/add_motion.h"
#include "apt/arc_motions.h"
#include "apt/tool_group.h"
#include "support/reader_fixture.h"

namespace {

class ProcessCircleTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ncEngine.settings.CircInterpTolr = 0.001f;
  }

  void StartAt(float x, float y, float z) { ASSERT_EQ(AddMotion(x, y, z, 0, 0, 1, 1, 0), kAptBuildDone); }

  // The arc's motions after the start.
  static std::vector<ClMotion*> Arc() {
    std::vector<ClMotion*> motions = AllMotions();
    motions.erase(motions.begin());
    return motions;
  }

  // Whether some chord point lies on the side of the plane through the
  // centre where the given coordinate is negative.
  static bool ReachesBelow(int coordinate, float centre = 0) {
    for (const ClMotion* m : Arc())
      if (m->tip[coordinate] < centre - 1e-3f) return true;
    return false;
  }
};

TEST_F(ProcessCircleTest, CircleRecordGivesTheArcToTheMovesEnd) {
  const char* records[] = {"CIRCLE/0,0,0,0,0,1,1", "12 circle / 0, 0, 0, 0, 0, 1, 1",
                           "CIRCLE/0,0,0,0,0,1,1,0,0", "CIRCLE/0,0,0,0,0,1,1 ! comment, words, do, not, count"};
  for (const char* record : records) {
    SCOPED_TRACE(record);
    ResetReaderState();
    StartAt(1, 0, 0);
    ASSERT_EQ(ProcessCircle(record, 0, 1, 0, 0, 0, 1, 9), kAptBuildDone);
    const auto arc = Arc();
    ASSERT_EQ(arc.size(), 19u);
    EXPECT_NEAR(arc.back()->tip[0], 0, 1e-6);
    EXPECT_NEAR(arc.back()->tip[1], 1, 1e-6);
    EXPECT_EQ(arc.back()->clId, 9);
    EXPECT_FALSE(ReachesBelow(0));
    EXPECT_FALSE(ReachesBelow(1));
  }
}

TEST_F(ProcessCircleTest, RecordOfMoreThanTenFieldsTurnsTheOtherWay) {
  StartAt(1, 0, 0);
  ASSERT_EQ(ProcessCircle("CIRCLE/0,0,0,0,0,1,1,0,0,0", 0, 1, 0, 0, 0, 1, 9), kAptBuildDone);
  EXPECT_TRUE(ReachesBelow(0));
  EXPECT_TRUE(ReachesBelow(1));
}

// A quarter circle from (1, 0) to (0, 1): about +z the short way, about -z
// the long way round. A direction word decides whatever the field count.
TEST_F(ProcessCircleTest, DirectionWordTurnsTheArc) {
  struct Case {
    const char* record;
    bool longWay;
  };
  const Case cases[] = {
      {"CIRCLE/0,0,0,0,0,1,1,COUNTERCLOCKWISE", false}, {"CIRCLE/0,0,0,0,0,1,1,CCLW", false},
      {"CIRCLE/0,0,0,0,0,1,1,CLOCKWISE", true},         {"CIRCLE/0,0,0,0,0,1,1,clw", true},
      {"CIRCLE/0,0,0,0,0,-1,1,CLOCKWISE", false},       {"CIRCLE/0,0,0,0,0,1,1,0,0,0,CCLW", false},
      {"CIRCLE/0,0,0,0,0,1,1,CLW,CLOCKWISE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    FreeToolpath();
    ResetReaderState();
    StartAt(1, 0, 0);
    ASSERT_EQ(ProcessCircle(c.record, 0, 1, 0, 0, 0, 1, 9), kAptBuildDone);
    EXPECT_EQ(ReachesBelow(0), c.longWay);
    EXPECT_EQ(ReachesBelow(1), c.longWay);
  }
}

// A CIRCLE that makes no arc from where the tool is (a word that names no
// direction, too few values, a start on its axis, no start at all) is
// refused on its own line; the move after it goes straight to its point.
TEST_F(ProcessCircleTest, CircleThatMakesNoArcIsRefusedAndTheMoveGoesStraight) {
  struct Case {
    std::vector<std::string> program;  // the CIRCLE third, then the GOTO that would end on it
    std::string refused;
  };
  const Case cases[] = {
      {{"CUTTER/1", "GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1,LEFT", "GOTO/0,1,0"}, "CIRCLE/0,0,0,0,0,1,1,LEFT"},
      {{"CUTTER/1", "GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1,CLW,CCLW", "GOTO/0,1,0"}, "CIRCLE/0,0,0,0,0,1,1,CLW,CCLW"},
      {{"CUTTER/1", "GOTO/1,0,0", "CIRCLE/0,0,0,0,0", "GOTO/0,1,0"}, "CIRCLE/0,0,0,0,0"},
      {{"CUTTER/1", "GOTO/1,0,0", "CIRCLE/1,0,5,0,0,1", "GOTO/0,1,0"}, "CIRCLE/1,0,5,0,0,1"},
      {{"CUTTER/1", "GOTO/1,0,0", "CIRCLE/0,0,0,0,0,0", "GOTO/0,1,0"}, "CIRCLE/0,0,0,0,0,0"},
      {{"CUTTER/1", "REMARK", "CIRCLE/0,0,0,0,0,1,1", "GOTO/0,1,0"}, "CIRCLE/0,0,0,0,0,1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    FreeToolpath();
    ResetReaderState();
    aptReader.inputLine = 0;
    const std::int16_t second = c.program[1] == "REMARK" ? kAptStopAccepted : kAptStopMotion;
    EXPECT_EQ(Lines(c.program),
              (std::vector<std::int16_t>{kAptStopAccepted, second, kAptStopRejected, kAptStopMotion}));
    EXPECT_EQ(LogLines().back(), "Error Line #3:   '" + c.refused + "'");
    EXPECT_FALSE(aptReader.circlePending);
    const ClMotion* last = AllMotions().back();
    EXPECT_EQ(last->tip[0], 0.0f);
    EXPECT_EQ(last->tip[1], 1.0f);
    EXPECT_EQ(last->clId, 4);
  }
}

// A CIRCLE taken where the tool was, whose move comes after another tool
// was loaded: the arc has no start; the CIRCLE's own line is named and the
// move goes straight.
TEST_F(ProcessCircleTest, CircleLeftWithoutAStartIsNamedWhereItsMoveComes) {
  EXPECT_EQ(Lines({"GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1", "CUTTER/0.5", "GOTO/0,1,0"}),
            (std::vector<std::int16_t>{kAptStopMotion, kAptStopAccepted, kAptStopAccepted, kAptStopMotion}));
  const auto log = LogLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.end()[-2], "Input file error: Bad parameter(s) for 'CIRCLE' keyword");
  EXPECT_EQ(log.back(), "Error Line #2:   'CIRCLE/0,0,0,0,0,1,1'");
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_EQ(motions[1]->tip[1], 1.0f);
}

// SolidWorks CAM writes an arc's centre and axis without its radius before
// the GOTO that ends it: the arc runs on the circle of its start about the
// axis (counter-clockwise about the axis given), whatever the height of the
// centre given.
TEST_F(ProcessCircleTest, CircleOfCentreAndAxisTakesTheRadiusOfItsStart) {
  struct Case {
    const char* circle;
    bool longWay;
  };
  const Case cases[] = {
      {"CIRCLE/10.,5.,-2.,0.,0.,1.", false},
      {"CIRCLE/10.,5.,-2.,0.,0.,-1.", true},
      {"7 CIRCLE/ 10.0000, 5.0000, 0.0000, 0.0000, 0.0000, 1.0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circle);
    FreeToolpath();
    ResetReaderState();
    aptReader.inputLine = 0;
    EXPECT_EQ(Lines({"CUTTER/6.", "GOTO/12.,5.,-2.", c.circle, "GOTO/10.,7.,-2.", "GOTO/0.,7.,-2."}),
              (std::vector<std::int16_t>{kAptStopAccepted, kAptStopMotion, kAptStopAccepted, kAptStopMotion,
                                         kAptStopMotion}));
    const auto motions = AllMotions();
    ASSERT_GT(motions.size(), 10u);
    bool belowCentre = false;
    for (std::size_t n = 1; n + 1 < motions.size(); ++n) {
      const float* p = motions[n]->tip;
      EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 5), 2, 1e-4) << n;
      EXPECT_FLOAT_EQ(p[2], -2) << n;
      belowCentre = belowCentre || p[1] < 5 - 1e-3f;
    }
    EXPECT_EQ(belowCentre, c.longWay);
    const ClMotion* arcEnd = motions.end()[-2];
    EXPECT_NEAR(arcEnd->tip[0], 10, 1e-5);
    EXPECT_NEAR(arcEnd->tip[1], 7, 1e-5);
    EXPECT_EQ(arcEnd->clId, 4);
    EXPECT_TRUE(LogLines().empty());
  }
}

TEST_F(ProcessCircleTest, ArcdatTakesItsRadiusFromTheEndAndItsDirectionFromArcmov) {
  StartAt(1, 0, 2);
  aptReader.arcdatPending = true;
  aptReader.arcDirection = 0;  // clockwise
  ASSERT_EQ(ProcessCircle("ARCDAT/0,0,0,0,0,1,5", 0, 1, 2, 0, 0, 1, 9), kAptBuildDone);
  for (const ClMotion* m : Arc()) {
    EXPECT_NEAR(std::hypot(m->tip[0], m->tip[1]), 1, 1e-6);
    EXPECT_FLOAT_EQ(m->tip[2], 2);
  }
  EXPECT_TRUE(ReachesBelow(1));
}

TEST_F(ProcessCircleTest, TurningAndTranslationMoveTheCentre) {
  aptReader.useXyTurning = true;
  aptReader.translationOn = true;
  aptReader.translation[0] = 10;
  StartAt(10, 0, 1);
  // Centre (0, 0) and axis (0, 0, 1) in the turning plane: centre (10, 0, 0)
  // after the translation, axis +y.
  ASSERT_EQ(ProcessCircle("CIRCLE/0,0,0,0,0,1,1", 11, 0, 0, 0, 0, 1, 9), kAptBuildDone);
  const auto arc = Arc();
  ASSERT_EQ(arc.size(), 19u);
  for (const ClMotion* m : arc) {
    EXPECT_NEAR(std::hypot(m->tip[0] - 10, m->tip[2]), 1, 1e-5);
    EXPECT_FLOAT_EQ(m->tip[1], 0);
  }
  EXPECT_FALSE(ReachesBelow(0, 10));
  EXPECT_FALSE(ReachesBelow(2));
}

TEST_F(ProcessCircleTest, RecordsThatAreNoCircleAreBadParameters) {
  EXPECT_EQ(ProcessCircle("CIRCLE/0,0,0,0,0,1,1", 0, 1, 0, 0, 0, 1, 9), kArcBadParameter);  // no start
  StartAt(1, 0, 0);
  const char* records[] = {"GOTO/0,0,0,0,0,1,1",     "CIRCLE/0,0,0,0,0",       "CIRCLE/0,0,0,0,0,1,abc",
                           "CIRCLE/0,0,0,0,0,1,nan", "CIRCLE/1,0,0,0,0,1,1",   "CIRCLE/1,0,0,0,0,1",
                           "CIRCLE/0,0,0,0,0,0",     "ARCDAT/0,0,0,0,0,1",     ""};
  for (const char* record : records) EXPECT_EQ(ProcessCircle(record, 0, 1, 0, 0, 0, 1, 9), kArcBadParameter) << record;
  EXPECT_EQ(AllMotions().size(), 1u);
}

TEST_F(ProcessCircleTest, CircleStatementHeldForTheNextGoto) {
  EXPECT_EQ(Lines({"GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1", "5 GOTO/0,1,0", "GOTO/0,2,0"}),
            (std::vector<std::int16_t>{kAptStopMotion, kAptStopAccepted, kAptStopMotion, kAptStopMotion}));
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 21u);
  EXPECT_EQ(motions[1]->clId, 5);
  EXPECT_EQ(motions[19]->clId, 5);
  EXPECT_NEAR(motions[19]->tip[1], 1, 1e-6);
  // Only the first chord records the modal state.
  EXPECT_NE(motions[1]->attr, nullptr);
  EXPECT_EQ(motions[2]->attr, nullptr);
  EXPECT_FLOAT_EQ(motions[20]->tip[1], 2);
}

TEST_F(ProcessCircleTest, ArcmovEndsTheArcdatArcInItsDirection) {
  EXPECT_EQ(Lines({"GOTO/1,0,0", "ARCDAT/0,0,0,0,0,1,1", "ARCMOV/CLW,0,1,0"}),
            (std::vector<std::int16_t>{kAptStopMotion, kAptStopAccepted, kAptStopMotion}));
  EXPECT_TRUE(ReachesBelow(1));
  EXPECT_FALSE(aptReader.arcdatPending);
}

// A CIRCLE or ARCDAT arc whose move ends below its start is a helix: it
// ends on the move's end point, where the next move starts, and climbs in
// step with the angle turned. The ARCDAT radius is the end's distance from
// the axis line, whatever the height of its centre.
TEST_F(ProcessCircleTest, HelicalMovesEndOnTheirEndPoints) {
  const std::vector<std::string> programs[] = {
      {"GOTO/10,0,0", "CIRCLE/0,0,0,0,0,1,10", "5 GOTO/-10,0,-4", "6 GOTO/-10,0,-10"},
      {"GOTO/10,0,0", "ARCDAT/0,0,1,0,0,1,5", "5 ARCMOV/CCLW,-10,0,-4", "6 GOTO/-10,0,-10"},
  };
  for (const auto& program : programs) {
    SCOPED_TRACE(program[1]);
    FreeToolpath();
    ResetReaderState();
    EXPECT_EQ(Lines(program),
              (std::vector<std::int16_t>{kAptStopMotion, kAptStopAccepted, kAptStopMotion, kAptStopMotion}));
    const auto motions = AllMotions();
    ASSERT_GT(motions.size(), 4u);
    const ClMotion* arcEnd = motions[motions.size() - 2];
    EXPECT_EQ(arcEnd->clId, 5);
    EXPECT_EQ(arcEnd->tip[0], -10.0f);
    EXPECT_EQ(arcEnd->tip[1], 0.0f);
    EXPECT_EQ(arcEnd->tip[2], -4.0f);
    EXPECT_EQ(motions.back()->clId, 6);
    for (std::size_t n = 1; n + 1 < motions.size(); ++n) {
      const float* p = motions[n]->tip;
      EXPECT_NEAR(std::hypot(p[0], p[1]), 10, 1e-4) << n;
      EXPECT_NEAR(p[2], -4 * std::atan2(p[1], p[0]) / std::numbers::pi, 1e-4) << n;
    }
  }
}

TEST_F(ProcessCircleTest, CircularMacroStatementMakesAHelix) {
  // Start, side, end and centre every third parameter from the 13th.
  std::string line = "CALL/CIRMAC";
  const float points[4][3] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0.5f}, {0, 0, 0}};
  for (int k = 2; k <= 46; ++k) {
    const int index = k - 13;
    const bool isPoint = index >= 0 && index % 3 == 0;
    line += "," + std::to_string(isPoint ? points[index / 9][index / 3 % 3] : 0.0f);
  }
  ASSERT_EQ(Line(line), kAptStopMotion);
  const auto motions = AllMotions();
  ASSERT_GT(motions.size(), 10u);
  EXPECT_NEAR(motions.back()->tip[2], 0.5, 1e-5);
  for (const ClMotion* m : motions) EXPECT_NE(m->attr, nullptr);
}

}  // namespace
