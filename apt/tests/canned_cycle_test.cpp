#include "apt/canned_cycle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apt/add_motion.h"
#include "apt/tool_group.h"
#include "support/reader_fixture.h"

namespace {

// One motion of a hole: rapid or feed, its height along the axis, and for
// feed moves the feed unit code and rate it records.
struct Move {
  bool rapid;
  float z;
  int unit = 0;
  float rate = 0;
  float dwell = 0;
};

Move R(float z) { return {true, z}; }
Move F(float z, int unit, float rate, float dwell = 0) { return {false, z, unit, rate, dwell}; }

constexpr std::int16_t kAccepted = 2;  // stop codes of NcProcessLine
constexpr std::int16_t kRejected = 3;
constexpr std::int16_t kMadeMotion = 1;

class CannedCycleTest : public ReaderTest {
 protected:
  std::int16_t Cycle(const std::string& arguments) { return Line("CYCLE/" + arguments); }

  // A hole at the point, placed by a GOTO with record number 12.
  std::int16_t Hole(float x = 1, float y = 2, float z = 0) {
    char text[100];
    std::snprintf(text, sizeof text, "12 GOTO/%g,%g,%g", x, y, z);
    return Line(text);
  }

  // The motions made since the last call, checked against the moves.
  void ExpectMoves(const std::vector<Move>& expected, float x = 1, float y = 2) {
    const std::vector<ClMotion*> all = AllMotions();
    const std::vector<ClMotion*> made(all.begin() + seen_, all.end());
    seen_ = all.size();
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t n = 0; n < made.size(); ++n) {
      SCOPED_TRACE(n);
      const ClMotion* m = made[n];
      ASSERT_NE(m->attr, nullptr);
      EXPECT_EQ(m->attr->rapid != 0, expected[n].rapid);
      EXPECT_FLOAT_EQ(m->tip[0], x);
      EXPECT_FLOAT_EQ(m->tip[1], y);
      EXPECT_NEAR(m->tip[2], expected[n].z, 1e-6);
      EXPECT_FLOAT_EQ(m->dwell, expected[n].dwell);
      EXPECT_EQ(m->clId, 12);
      if (!expected[n].rapid) {
        EXPECT_EQ(m->attr->feedUnit, expected[n].unit);
        EXPECT_FLOAT_EQ(m->attr->feedRate, expected[n].rate);
      }
    }
  }

 private:
  std::size_t seen_ = 0;
};

constexpr int kIpm = 3;
constexpr int kMmpr = 4;
constexpr int kMmpm = 5;

struct CycleCase {
  const char* statement;
  std::vector<Move> moves;
};

// Every case drills one hole at (1, 2, 0) along +z.
TEST_F(CannedCycleTest, CyclesExpandIntoTheirMoves) {
  const CycleCase cases[] = {
      {"DRILL, 0.5, IPM, 10, 0.1", {R(0.1f), F(-0.5f, kIpm, 10), R(0.1f)}},
      {"DRILL, FEDTO, 0.5, IPM, 10, 0.1", {R(0.1f), F(-0.5f, kIpm, 10), R(0.1f)}},
      {"DRILL, 0.5, IPM, 10, 0.1, RAPTO, 0.05", {R(0.1f), R(0.05f), F(-0.5f, kIpm, 10), R(0.1f)}},
      {"DRILL, 0.5, IPM, 10, 0.1, RAPTO, 0.3", {R(0.3f), R(0), F(-0.5f, kIpm, 10), R(0.3f)}},
      // A clearance of 0 is not taken: the 0 ends the statement as a keyword.
      {"DRILL, 0.5, IPM, 10, 0, RAPTO, 0.05", {R(0), F(-0.5f, kIpm, 10), R(0)}},
      {"REAM, 0.5, MMPR, 0.2, 0.1, 7, ORIENT, 1, 2, INVERS, 3, DWELL, 2",
       {R(0.1f), F(-0.5f, kMmpr, 0.2f, 2), R(0.1f)}},
      {"TAP, 0.5, FOO, 10, 0.1", {R(0.1f), F(-0.5f, 1, 10), R(0.1f)}},
      {"DEEP, 1.0, INCR, 0.5, IPM, 5, 0.1, DECR, 0.125, DWELL, 1",
       {R(0.1f), F(-0.5f, kIpm, 5), R(0.1f), F(-0.875f, kIpm, 5), R(0.1f), F(-1.0f, kIpm, 5, 1), R(0.1f)}},
      {"DEEP, 0.3, 0.6, IPM, 4, 0.9, MMPR, 2, 0.1, 0.02, DWELL, 1",
       {R(0.1f), R(-0.28f), F(-0.3f, kIpm, 4), R(0.1f), R(-0.58f), F(-0.6f, kIpm, 4), R(0.1f), R(-0.88f),
        F(-0.9f, kMmpr, 2, 1), R(0.1f)}},
      {"BRKCHP, 0.2, 0.4, 0.6, IPM, 5, 0.1, TIMES, 2",
       {R(0.1f), F(-0.2f, kIpm, 5), R(-0.19f), F(-0.4f, kIpm, 5), R(0.1f), F(-0.6f, kIpm, 5), R(0.1f)}},
      // Listed pecks that reach the total depth end the hole with a full retract.
      {"BRKCHP, 0.4, INCR, 0.2, 0.2, IPM, 5, 0.1",
       {R(0.1f), F(-0.2f, kIpm, 5), R(-0.19f), F(-0.4f, kIpm, 5), R(0.1f)}},
      {"THRU, 0.3, 1.0, 1.5, IPM, 5, 0.1, DWELL, 2",
       {R(0.1f), F(-0.3f, kIpm, 5), R(-0.9f), F(-1.5f, kIpm, 5, 2), R(0.1f)}},
      {"THRU, 0.3, 1.0, 1.5, 2.0, IPM, 5, 0.1, 0.05, DWELL, 2",
       {R(0.1f), F(-0.3f, kIpm, 5), R(-0.95f), F(-1.5f, kIpm, 5), R(0.1f)}},
      {"THRU, 0.3, IPM, 5, 0.1, DWELL, 2", {R(0.1f), F(-0.3f, kIpm, 5, 2), R(0.1f)}},
      {"THRU, FEDTO, 0.3, 1.0, 1.5, IPM, 5", {R(0), F(-0.3f, kIpm, 5), R(-0.99f), F(-1.5f, kIpm, 5), R(0)}},
      {"CSINK, 0.5, 90, IPM, 5, 0.1", {R(0.1f), F(-0.25f, kIpm, 5), R(0.1f)}},
      {"CSINK, 0.5, 90, 0.2, IPM, 5, 0.1", {R(0.1f), R(-0.09f), F(-0.25f, kIpm, 5), R(0.1f)}},
      // RTRCTO, as SolidWorks CAM writes it, is the clearance.
      {"DRILL,FEDTO,5,MMPM,224.09,RAPTO,3.,RTRCTO,25.,DWELL,0",
       {R(25), R(22), F(-5, kMmpm, 224.09f), R(25)}},
      {"DEEP, 0.3, 0.6, IPM, 4, RTRCTO, 0.1", {R(0.1f), F(-0.3f, kIpm, 4), R(0.1f), F(-0.6f, kIpm, 4), R(0.1f)}},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.statement);
    ASSERT_EQ(Cycle(c.statement), kAccepted);
    EXPECT_EQ(aptReader.cycle.on, 1);
    ASSERT_EQ(Hole(), kMadeMotion);
    ExpectMoves(c.moves);
  }
}

// Words after the last one a cycle reads are named in the log with the
// statement; the cycle is taken as far as it is read.
TEST_F(CannedCycleTest, WordsNotReadAreNamedWithTheStatement) {
  struct Case {
    const char* statement;
    const char* unread;  // nullptr: every word is read
  };
  const Case cases[] = {
      {"DRILL,FEDTO,5,MMPM,224.09,RAPTO,3.,RTRCTO,25.,DWELL,0", nullptr},
      {"DRILL, 0.5, IPM, 10, 0.1, RAPTO, 0.05, SPINDL, 100", "SPINDL, 100"},
      {"DRILL, 0.5, IPM, 10, 0, RAPTO, 0.05", "0, RAPTO, 0.05"},
      {"THRU, 0.3, IPM, 5, 0.1, TIMES, 2", "TIMES, 2"},
      {"OFF, 3", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const std::size_t logged = LogLines().size();
    const int statement = aptReader.statementCount + 1;
    EXPECT_EQ(Cycle(c.statement), kAccepted);
    const auto log = LogLines();
    if (c.unread == nullptr) {
      EXPECT_EQ(log.size(), logged);
      continue;
    }
    ASSERT_EQ(log.size(), logged + 1);
    EXPECT_EQ(log.back(), "Warning Line #" + std::to_string(statement) + ": words not read: " + c.unread +
                              " in 'CYCLE/" + c.statement + "'");
  }
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1, RAPTO, 0.05, SPINDL, 100"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), R(0.05f), F(-0.5f, kIpm, 10), R(0.1f)});
}

TEST_F(CannedCycleTest, RapidBeforeAPointMakesOnePlainMove) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(Line("RAPID"), kAccepted);
  ASSERT_EQ(Hole(5, 5, 1), kMadeMotion);
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 1u);
  EXPECT_EQ(motions[0]->attr->rapid, 1);
  EXPECT_FLOAT_EQ(motions[0]->tip[2], 1);
  ExpectMoves({R(1)}, 5, 5);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), F(-0.5f, kIpm, 10), R(0.1f)});
}

TEST_F(CannedCycleTest, RapidDistanceAboveTheClearanceRaisesItForLaterHoles) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1, RAPTO, 0.3"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.3f), R(0), F(-0.5f, kIpm, 10), R(0.3f)});
  EXPECT_FLOAT_EQ(aptReader.cycle.clearance, 0.3f);
  ASSERT_EQ(Hole(4, 5, 1), kMadeMotion);
  ExpectMoves({R(1.3f), R(1), F(0.5f, kIpm, 10), R(1.3f)}, 4, 5);
}

TEST_F(CannedCycleTest, FeedOfTheCycleStaysInForceAfterIt) {
  aptReader.modalRapid = true;
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  EXPECT_EQ(aptReader.feedUnit, kIpm);
  EXPECT_FLOAT_EQ(aptReader.feedRate, 10);
  EXPECT_FALSE(aptReader.rapid);
  EXPECT_FALSE(aptReader.modalRapid);
}

TEST_F(CannedCycleTest, DwellInRevolutionsFollowsTheSpindleSpeed) {
  aptReader.spindleSpeed = 600;
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1, DWELL, REV, 30"), kAccepted);
  EXPECT_FLOAT_EQ(aptReader.cycle.dwell, 3.0f);  // 30 revolutions at 600 rpm
  aptReader.spindleSpeed = 0;
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1, DWELL, REV, 30"), kAccepted);
  EXPECT_FLOAT_EQ(aptReader.cycle.dwell, 0.0f);
}

TEST_F(CannedCycleTest, OffAndOnResumeTheSameCycle) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(Cycle("OFF"), kAccepted);
  EXPECT_EQ(aptReader.cycle.on, 0);
  ASSERT_EQ(Cycle("ON"), kAccepted);
  EXPECT_EQ(aptReader.cycle.on, 1);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), F(-0.5f, kIpm, 10), R(0.1f)});
  ASSERT_EQ(Cycle("NOMORE"), kAccepted);
  EXPECT_EQ(aptReader.cycle.on, 0);
  EXPECT_EQ(aptReader.cycle.type, kCycleDrill);
}

TEST_F(CannedCycleTest, StatementsInErrorAreRejected) {
  const char* statements[] = {
      "drill, 0.5, IPM, 10, 0.1",                 // cycle words are upper case
      "off",
      "SPOTDRILL, 0.5, IPM, 10",
      "DRILL, 0.5, IPM",                          // too few arguments
      "CSINK, 0.5, 90, IPM",
      "THRU, 0.3, 1.0, 1.5, 0.1",                 // no feed unit word
      "DEEP, 0.3, 0.6, IPM, 4, 0.1, TIMES, 2",    // TIMES is for BRKCHP only
      "DEEP, 1.0, INCR, 0.5",                     // INCR without a complete peck group
      "DEEP, 1.0, INCR, 0.5, 0.25, 0.1",
      "CSINK, 0.5, 180, IPM, 5, 0.1",             // no countersink angle
      "CSINK, 0.5, 0, IPM, 5, 0.1",
      "CSINK, 0.5, -30, IPM, 5, 0.1",
  };
  for (const char* statement : statements) {
    SCOPED_TRACE(statement);
    ResetCycleState(aptReader.cycle);
    EXPECT_EQ(Cycle(statement), kRejected);
  }
}

// A countersink angle that makes no cone leaves the cycle as it was.
TEST_F(CannedCycleTest, CountersinkWithoutAnAngleDoesNotSwitchTheCycleOn) {
  EXPECT_EQ(Cycle("CSINK, 0.5, 180, IPM, 5, 0.1"), kRejected);
  EXPECT_EQ(aptReader.cycle.on, 0);
}

TEST_F(CannedCycleTest, TooFewArgumentsReplaceTheCycleButLeaveItOn) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(Cycle("CSINK, 0.5, 90"), kRejected);
  EXPECT_EQ(aptReader.cycle.on, 1);
  EXPECT_EQ(aptReader.cycle.type, kCycleCountersink);
  // The countersink has no angle: its hole goes down to the point only.
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0), F(0, 1, 0), R(0)});
}

TEST_F(CannedCycleTest, DecrementStopsShrinkingPecksAtTheCycleEpsilon) {
  ncEngine.settings.CycleEpsilon = 0.125f;
  ASSERT_EQ(Cycle("DEEP, 1, INCR, 0.5, IPM, 5, 0.1, DECR, 0.375"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), F(-0.5f, kIpm, 5), R(0.1f), F(-0.625f, kIpm, 5), R(0.1f), F(-0.75f, kIpm, 5), R(0.1f),
               F(-0.875f, kIpm, 5), R(0.1f), F(-1, kIpm, 5), R(0.1f)});
}

TEST_F(CannedCycleTest, CycleEpsilonNotAboveZeroFallsBackToTheDefault) {
  ncEngine.settings.CycleEpsilon = 0;
  ASSERT_EQ(Cycle("BRKCHP, 0.2, 0.4, IPM, 5, 0.1"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), F(-0.2f, kIpm, 5), R(-0.19f), F(-0.4f, kIpm, 5), R(0.1f)});
}

// At this depth a float cannot take one epsilon more: the pecking ends
// instead of repeating the same peck for ever.
TEST_F(CannedCycleTest, PeckingEndsWhenTheIncrementNoLongerMovesTheTool) {
  ASSERT_EQ(Cycle("DEEP, 1000000, INCR, 999999, IPM, 5, 0.1, DECR, 1000000"), kAccepted);
  ASSERT_EQ(Hole(), kMadeMotion);
  ExpectMoves({R(0.1f), F(-999999, kIpm, 5), R(0.1f)});
}

// A hole of more pecks than the bound is refused before any motion: at the
// CYCLE statement, or at its holes when the cycle epsilon has shrunk since.
// (A depth of a million in steps of one was a hang.)
TEST_F(CannedCycleTest, PecksBeyondTheBoundAreRefusedAtOnce) {
  const struct {
    const char* cycle;
    std::int16_t result;
  } cases[] = {
      {"DEEP, 3e38, INCR, 1, IPM, 5", kRejected},
      {"DEEP, 1000000, INCR, 1, IPM, 5", kRejected},
      {"BRKCHP, 1000000, INCR, 1, IPM, 5, 0.1, TIMES, 3", kRejected},
      {"DEEP, 100000, INCR, 1, IPM, 5", kAccepted},
      {"BRKCHP, 100000, INCR, 2, IPM, 5, 0.1, DECR, 1", kRejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycle);
    EXPECT_EQ(Cycle(c.cycle), c.result);
  }
  ncEngine.settings.CycleEpsilon = 0.5f;
  ASSERT_EQ(Cycle("DEEP, 50000, INCR, 1, IPM, 5, 0.1, DECR, 1"), kAccepted);
  ncEngine.settings.CycleEpsilon = 0.1f;
  EXPECT_EQ(Hole(), kAptStopBadGoto);
  EXPECT_TRUE(AllMotions().empty());
}

TEST_F(CannedCycleTest, ZeroAxisKeepsEveryMotionAtThePoint) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(ExpandCycle(1, 2, 3, 0, 0, 0, 12), kAptBuildDone);
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 3u);
  for (const ClMotion* m : motions) EXPECT_FLOAT_EQ(m->tip[2], 3.0f);
}

TEST_F(CannedCycleTest, TiltedAxisDrillsAlongIt) {
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  ASSERT_EQ(ExpandCycle(0, 0, 0, 3, 0, 4, 12), kAptBuildDone);  // made unit: (0.6, 0, 0.8)
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 3u);
  EXPECT_FLOAT_EQ(motions[1]->tip[0], -0.3f);
  EXPECT_FLOAT_EQ(motions[1]->tip[2], -0.4f);
}

TEST_F(CannedCycleTest, FailedMotionEndsTheHole) {
  ASSERT_EQ(Line("GOTO/0,0,0"), kMadeMotion);
  ASSERT_EQ(Cycle("DRILL, 0.5, IPM, 10, 0.1"), kAccepted);
  NcSetAllocationBudget(2);  // one motion with its attributes
  EXPECT_EQ(ExpandCycle(1, 2, 0, 0, 0, 1, 12), kAptBuildOutOfMemory);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(AllMotions().size(), 2u);
}

TEST_F(CannedCycleTest, OutOfMemoryForAPeckGroupKeepsTheGroupsMadeBefore) {
  NcSetAllocationBudget(2);  // the first group and its values
  EXPECT_EQ(Cycle("DEEP, 0.3, IPM, 4, 0.6, IPM, 2"), kRejected);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(LogLines().end()[-2], "NcProcessLine: Out of memory");
  ASSERT_NE(aptReader.cycle.pecks, nullptr);
  EXPECT_EQ(aptReader.cycle.pecks->next, nullptr);
}

}  // namespace
