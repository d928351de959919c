/*
 * Checks the CL text that single motion records turn into, and how a record list is written out to
 * a stream. The tests build records by hand, format them through one writer state per test and
 * compare whole lines. That state carries units and the multi-axis form from one record to the
 * next, so the order of calls within a test is part of what is checked.
 */
#include "gcode/cl_writer.h"

#include <gtest/gtest.h>

#include "gcode/gcode_job.h"
#include "gcode/motion_record.h"

namespace {

class ClWriterTest : public ::testing::Test {
 protected:
  // Sequence number 7 is what every expected line starts with. The centre and tool axis keep their
  // defaults, and the arcs below rely on that: centre at the origin, axis +z.
  static MotionRecord Motion(MotionType type, double x, double y, double z) {
    MotionRecord r;
    r.sequence = 7;
    r.motionType = type;
    r.end[0] = x;
    r.end[1] = y;
    r.end[2] = z;
    return r;
  }

  // The record is passed by value, so a test can format the same one twice and see only the effect
  // of the changed state.
  std::vector<std::string> Lines(MotionRecord r, const GcodeJob* job = nullptr) {
    std::vector<std::string> lines;
    r.FormatCl(lines, job, state);
    return lines;
  }

  // GoogleTest builds a new fixture for each test, so no units or multi-axis form leak from one
  // test into another.
  ClWriterState state;
};

TEST_F(ClWriterTest, StatementsOfMotionRecords) {
  EXPECT_EQ(Lines(Motion(kMotionRapid, 1, 2, 3)), (std::vector<std::string>{"7 RAPID \n", "7 GOTO / 1, 2, 3 \n"}));
  MotionRecord feed = Motion(kMotionFeed, 1, 2, 3);
  feed.feedChange = kFeedPerMinute;
  feed.feed = 250;
  EXPECT_EQ(Lines(feed), (std::vector<std::string>{"7 FEDRAT/ 250, IPM\n", "7 GOTO / 1, 2, 3 \n"}));
  MotionRecord settings = Motion(kMotionNone, 0, 0, 0);
  settings.kind = kRecordSettings;
  settings.spindleChange = kSpeedSurface;
  settings.speed = 90;
  settings.coolant = kCoolantMist;
  EXPECT_EQ(Lines(settings), (std::vector<std::string>{"7 SPINDL/  CLW, 90\n", "7 COOLNT/ MIST\n"}));
  // The feed is written before the UNITS line, so the first call still names it in inches (IPR).
  // That call leaves the state metric, and the second one gives MMPR.
  MotionRecord metric = feed;
  metric.units = kUnitsMetric;
  metric.feedChange = kFeedPerRevolution;
  EXPECT_EQ(Lines(metric), (std::vector<std::string>{"7 FEDRAT/ 250, IPR\n", "7 UNITS /  MM\n", "7 GOTO / 1, 2, 3 \n"}));
  EXPECT_EQ(Lines(metric)[0], "7 FEDRAT/ 250, MMPR\n");
  // The end (3, 4) about the origin gives the radius 5.
  MotionRecord arc = Motion(kMotionCircular, 3, 4, 0);
  arc.circleAxis[2] = -1;
  EXPECT_EQ(Lines(arc)[0], "7 CIRCLE /  0, 0, 0, 0, 0, -1, 5 \n");
}

// A control reads each coordinate to 0.001 of a unit: the CL keeps every
// digit of the value (the shortest text that reads back as it), and no more;
// arithmetic's remainder in the last place of a double is no digit.
TEST_F(ClWriterTest, NumbersKeepEveryDigitTheyHold) {
  // As a double, 0.1 + 0.2 is 0.30000000000000004, yet 0.3 must be written.
  const std::pair<double, const char*> cases[] = {
      {12345.678, "12345.678"}, {1013.4567, "1013.4567"}, {0.1, "0.1"},       {-0.001, "-0.001"},
      {100000.0, "100000"},     {16383.999, "16383.999"}, {99999.999, "99999.999"}, {-54321.123, "-54321.123"},
      {2.5e-6, "2.5e-06"},      {0.1 + 0.2, "0.3"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(Lines(Motion(kMotionFeed, value, 0, 1))[0], std::string("7 GOTO / ") + text + ", 0, 1 \n") << text;
  }
  MotionRecord feed = Motion(kMotionNone, 0, 0, 0);
  feed.kind = kRecordSettings;
  feed.feedChange = kFeedPerMinute;
  feed.feed = 12.345;
  EXPECT_EQ(Lines(feed)[0], "7 FEDRAT/ 12.345, IPM\n");
  MotionRecord arc = Motion(kMotionCircular, 12.3456, 0, 0);
  EXPECT_EQ(Lines(arc)[0], "7 CIRCLE /  0, 0, 0, 0, 0, 1, 12.3456 \n");
}

// A helix's radius is its end's distance from the axis line, not from the
// centre at the start's height.
TEST_F(ClWriterTest, HelixRadiusIsTakenInTheArcsPlane) {
  MotionRecord xy = Motion(kMotionCircular, -10, 0, -2);
  xy.circleAxis[2] = 1;
  EXPECT_EQ(Lines(xy)[0], "7 CIRCLE /  0, 0, 0, 0, 0, 1, 10 \n");
  // The radius is hypot(4, 3) = 5; counting the climb of 7 would give about 8.6.
  MotionRecord zx = Motion(kMotionCircular, 4, 7, 3);  // about -y, climbing 7
  zx.circleAxis[1] = -1;
  // The default axis has z = 1, so it must be cleared for the axis to be -y alone.
  zx.circleAxis[2] = 0;
  EXPECT_EQ(Lines(zx)[0], "7 CIRCLE /  0, 0, 0, 0, -1, 0, 5 \n");
}

// The second motion has an upright tool but still carries 0, 0, 1, because the state remembers
// MULTAX. The 5e-7 components must not be rounded to zero.
TEST_F(ClWriterTest, MultiAxisFormStaysOnceStarted) {
  MotionRecord tilted = Motion(kMotionFeed, 5e-7, 0, 1);
  tilted.toolAxis[0] = 5e-7;
  tilted.toolAxis[1] = 0.6;
  tilted.toolAxis[2] = 0.8;
  EXPECT_EQ(Lines(tilted), (std::vector<std::string>{"7 MULTAX / ON \n", "7 GOTO / 5e-07, 0, 1, 0, 0.6, 0.8 \n"}));
  EXPECT_EQ(Lines(Motion(kMotionFeed, 1, 2, 3)), (std::vector<std::string>{"7 GOTO / 1, 2, 3, 0, 0, 1 \n"}));
}

TEST_F(ClWriterTest, ToolStatementOfTheLastMatchingSlot) {
  GcodeJob job;
  job.toolCount = 3;
  job.tools[0] = {.type = kToolApt7, .number = 4, .diameter = 8};
  // Slots 0 and 1 both have number 4; the expected diameter of 10 shows that the later one wins.
  job.tools[1] = {.type = kToolApt7, .number = 4, .diameter = 10, .cornerRadius = 1, .height = 20};
  job.tools[2] = {.type = kToolTurning, .shape = kShapeCircle, .number = 5, .inscribedDiameter = 12};
  MotionRecord change = Motion(kMotionNone, 0, 0, 0);
  change.kind = kRecordToolChange;
  change.tool = 4;
  EXPECT_EQ(Lines(change, &job), (std::vector<std::string>{"7 CUTTER/ 10, 1, 0, 0, 0, 0, 20\n", "7 LOADTL/ 4 \n"}));
  change.tool = 5;
  EXPECT_EQ(Lines(change, &job)[0], "7 PPRINT/ TURN CIRCLE 12\n");
  change.tool = 6;  // unknown to the job: the tool still loads
  EXPECT_EQ(Lines(change, &job), (std::vector<std::string>{"7 LOADTL/ 6 \n"}));
}

// A record with compensation pending stops the writing, so the plain record behind it waits too
// and the order of motions is kept. The final true argument writes both regardless, and written
// records leave the list.
TEST_F(ClWriterTest, HeldRecordBlocksTheListBehindIt) {
  MotionRecordList list;
  auto* held = new MotionRecord(Motion(kMotionFeed, 1, 0, 0));
  held->compensation = kCompLeft;
  list.Append(held);
  list.Append(new MotionRecord(Motion(kMotionFeed, 2, 0, 0)));
  char buffer[256] = {};
  // One byte less than the buffer is offered, so the zeroed last byte always ends the string. The
  // text is compared only after fclose has flushed the stream.
  std::FILE* file = fmemopen(buffer, sizeof buffer - 1, "w");
  EXPECT_EQ(WriteRecordList(list, file, nullptr, state), 0);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(WriteRecordList(list, file, nullptr, state, true), 2);
  EXPECT_EQ(list.GetCount(), 0);
  std::fclose(file);
  EXPECT_STREQ(buffer, "7 GOTO / 1, 0, 0 \n7 GOTO / 2, 0, 0 \n");
}

}  // namespace
