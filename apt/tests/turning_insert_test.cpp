/*
 * Runs turning insert statements through the reader and checks the tool groups they leave. A good
 * statement appends one group with cutter values, profile chain and solid, and motions read after
 * it go to that group. A bad one, or one that runs out of memory, is rejected with a log message
 * and adds nothing, while an insert whose holder is not found stays although its statement is
 * rejected. The tests work on the shared ncEngine and aptReader state that ReaderTest sets up.
 */
#include "apt/turning_insert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "apt/insert_outline.h"
#include "support/reader_fixture.h"

namespace {

class TurningInsertTest : public ReaderTest {
 protected:
  // The base class prepares the engine first; the thickness set after it is what the inserts below
  // must show as their height.
  void SetUp() override {
    ReaderTest::SetUp();
    ncEngine.settings.CutterThick = 0.1f;
  }

  // The tool must have a profile record; a record with an empty chain counts as 0.
  static int SegmentCount(const ClTool* tool) {
    int count = 0;
    for (const ProfileSegment* s = tool->profile->first; s != nullptr; s = s->next) ++count;
    return count;
  }
};

TEST_F(TurningInsertTest, EachKindMakesAnInsertToolGroup) {
  struct Case {
    const char* line;
    std::int32_t kind;
    float values[4];  // R, inscribed circle, nose angle or width, mount angle or height
    int segments;
  };
  // The four values reuse the same cutter fields with different meanings. A circle of 0.5 stores R
  // = 0.25, half the inscribed circle; a square stores its 90 degree corner although the statement
  // does not give it; a groove stores width 0.125 as noseAngle and height 0.5 as mountAngle.
  const Case cases[] = {
      {"PPRINT/TURN,DIAMOND,0.03,0.5,55,-3", kClInsertDiamond, {0.03f, 0.5f, 55, -3}, 6},
      {"PPRINT/TURN,CIRCLE,0.5", kClInsertCircle, {0.25f, 0.5f, 0, 0}, 4},
      {"PPRINT/TURN,SQUARE,0.03,0.5,15", kClInsertSquare, {0.03f, 0.5f, 90, 15}, 6},
      {"PPRINT/TURN,TRIANGLE,0.03,0.5,90", kClInsertTriangle, {0.03f, 0.5f, 0, 90}, 6},
      {"7 PPRINT/TURN,GROOVE,0.01,0.125,0.5", kClInsertGroove, {0.01f, 0, 0.125f, 0.5f}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Line(c.line), kAptStopAccepted);
    // Groups pile up over the loop, so the newest one is at the back.
    const ClTool* tool = Tools().back();
    EXPECT_EQ(tool->turningInsert, 1);
    // Holds because no tool id is pending: each id is the counter before the append, plus one.
    EXPECT_EQ(tool->toolId, tool->toolNumber + 1);
    // The value that stands for no flute length, as no holder is in force.
    EXPECT_EQ(tool->fluteLength, 1e30f);
    EXPECT_FLOAT_EQ(tool->height, 0.1f);
    EXPECT_NE(tool->toolSolid, nullptr);
    ASSERT_NE(tool->cutter, nullptr);
    const ClCutter& cutter = *tool->cutter;
    EXPECT_EQ(cutter.kind, c.kind);
    EXPECT_FLOAT_EQ(cutter.R, c.values[0]);
    EXPECT_FLOAT_EQ(cutter.inscribedCircle, c.values[1]);
    EXPECT_FLOAT_EQ(cutter.noseAngle, c.values[2]);
    EXPECT_FLOAT_EQ(cutter.mountAngle, c.values[3]);
    ASSERT_NE(tool->profile, nullptr);
    EXPECT_EQ(SegmentCount(tool), c.segments);
  }
  EXPECT_EQ(Tools().size(), std::size(cases));
}

TEST_F(TurningInsertTest, CircleInsertIsFourQuarterArcs) {
  ASSERT_EQ(Line("PPRINT/TURN,CIRCLE,0.5"), kAptStopAccepted);
  const ClTool* tool = Tools().back();
  // The tool radius is the full 0.5 of the statement, whereas the arcs below start 0.25 from the
  // centre at the origin.
  EXPECT_FLOAT_EQ(tool->radius, 0.5f);
  for (const ProfileSegment* s = tool->profile->first; s != nullptr; s = s->next) {
    EXPECT_EQ(s->type, kProfileInsertArc);
    EXPECT_NEAR(std::hypot(s->start[0], s->start[1]), 0.25, 1e-9);
    EXPECT_EQ(s->centre[0], 0.0);
    EXPECT_EQ(s->centre[1], 0.0);
  }
}

// LOADTL comes before any tool group exists, so LoadtlStatement accepts it without storing the 7.
// The insert therefore gets id 0 + 1 = 1.
TEST_F(TurningInsertTest, MotionsAfterAnInsertBelongToIt) {
  EXPECT_EQ(Lines({"LOADTL/7", "PPRINT/TURN,CIRCLE,0.5", "GOTO/1,0,2"}),
            (std::vector<std::int16_t>{kAptStopAccepted, kAptStopAccepted, kAptStopMotion}));
  ASSERT_EQ(Tools().size(), 1u);
  EXPECT_EQ(Tools()[0]->toolId, 1);  // the pending tool id is not used
  EXPECT_EQ(Motions(Tools()[0]).size(), 1u);
}

TEST_F(TurningInsertTest, StatementsThatMakeNoInsertAreBadParametersAndAddNoToolGroup) {
  // The angles 0 and 180 are the excluded ends of the diamond's range. For the grooves, a nose
  // radius of 0.1 needs 2 * 0.1 = 0.2 in both directions, so 0.15 is too small as width and as
  // height. The lower-case word shows that kinds are matched by case.
  const char* lines[] = {
      "PPRINT/TURN,HEXAGON,1",
      "PPRINT/TURN,circle,0.5",
      "PPRINT/TURN",
      "PPRINT/TURN,DIAMOND,0.03,0.5,55",  // no mount angle
      "PPRINT/TURN,DIAMOND,0.03,0.5,180,0",
      "PPRINT/TURN,DIAMOND,0.03,0.5,0,0",
      "PPRINT/TURN,SQUARE,0.03,0,0",
      "PPRINT/TURN,TRIANGLE,-0.03,0.5,0",
      "PPRINT/TURN,CIRCLE,abc",
      "PPRINT/TURN,GROOVE,0.1,0.15,0.5",  // narrower than the nose
      "PPRINT/TURN,GROOVE,0.1,0.5,0.15",
      "PPRINT/TURN,FORM,NOSUCHFORM",      // not in the cutter library
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Line(line), kAptStopRejected);
    // The message is the last line but one of the log.
    EXPECT_EQ(LogLines().end()[-2], "Input file error: Bad parameter(s) for 'PPRINT' keyword");
  }
  EXPECT_TRUE(Tools().empty());
}

TEST_F(TurningInsertTest, FormToolsBeyondTheRangeOfAFloatAreRefused) {
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const std::string directory = ::testing::TempDir() + "kolbrane-forms-" + std::to_string(getpid());
  std::filesystem::create_directories(directory);
  ncEngine.settings.DefaultDir = directory;
  ncEngine.settings.CutterFile = "tools.lib";
  std::ofstream(directory + "/tools.lib") << "Name BIG\nPoint 0 0\nPoint 1e39 0\nPoint 1 1\nPoint 0 1\nPoint 0 0\n";
  const std::string format = "The profile of `BIG' does not contain point or arc coordinate values in the correct format.";
  const std::pair<const char*, std::string> cases[] = {
      {"PPRINT/FORM,BIG", format},
      {"PPRINT/TURN,FORM,BIG",
       "Error: Insufficient data in line 3 to create profile for BIG from file " + directory + "/tools.lib."},
  };
  for (const auto& [line, message] : cases) {
    // Leaves just this statement's message to compare.
    host.calls.clear();
    EXPECT_EQ(Line(line), kAptStopRejected) << line;
    EXPECT_EQ(host.Texts("status"), std::vector<std::string>{message}) << line;
  }
  EXPECT_TRUE(Tools().empty());
  std::filesystem::remove_all(directory);
}

TEST_F(TurningInsertTest, HolderInForceIsCopiedAndLookedUp) {
  // No holder library entry exists here: the insert stays, the statement
  // reports its holder as a bad parameter.
  EXPECT_EQ(Lines({"PPRINT/HOLDER,HLD1", "PPRINT/TURN,CIRCLE,0.5"}),
            (std::vector<std::int16_t>{kAptStopAccepted, kAptStopRejected}));
  // The group is on the toolpath in spite of the rejected result, with its own copy of the name.
  ASSERT_EQ(Tools().size(), 1u);
  ASSERT_NE(Tools()[0]->holderName, nullptr);
  EXPECT_STREQ(Tools()[0]->holderName, "HLD1");
  EXPECT_NE(Tools()[0]->toolSolid, nullptr);
}

TEST_F(TurningInsertTest, OutOfMemoryAddsNoToolGroup) {
  // An insert needs more than a budget of 5, so each of these attempts fails at a different point,
  // and none may leave a group behind.
  for (long budget = 0; budget < 6; ++budget) {
    NcSetAllocationBudget(budget);
    EXPECT_EQ(Line("PPRINT/TURN,CIRCLE,0.5"), kAptStopRejected) << budget;
    // Lifted at once, so that the next pass and the checks can allocate.
    NcSetAllocationBudget(-1);
  }
  EXPECT_TRUE(Tools().empty());
  EXPECT_EQ(LogLines().end()[-2], "NcProcessLine: Out of memory");
}

}  // namespace
