/*
 * Checks how AddMotion turns cutter locations into the engine's toolpath. The first call finds no
 * tool group and makes one from the settings; later calls link numbered motions to the current
 * group, with an attribute record when the reader state asks for one. The tests set the shared
 * globals ncEngine and aptReader, add motions, then walk the linked lists through Tools, Motions
 * and AllMotions. They rely on ReaderTest to start each test with an empty toolpath.
 */
#include <cmath>
#include <string>

#include "apt/add_motion.h"
#include "apt/tool_group.h"
#include "support/reader_fixture.h"

namespace {

using ToolpathTest = ReaderTest;

TEST_F(ToolpathTest, FirstMotionMakesTheDefaultToolGroup) {
  ncEngine.settings.toolDia = 0.75f;
  ncEngine.settings.toolHeight = 2.5f;
  // Set beforehand so that the check below can see the default group clear it while
  // defaultToolMark is raised.
  ncEngine.noToolMark = 1;
  ASSERT_EQ(AddMotion(1, 2, 3, 0, 0, 1, 12, 0), kAptBuildDone);

  ASSERT_EQ(Tools().size(), 1u);
  const ClTool* tool = ncEngine.toolpath;
  EXPECT_EQ(tool->toolNumber, 0);
  // No tool id is pending and the group counter is still 0, so NextCutterToolId's rule gives 0 +
  // 1.
  EXPECT_EQ(tool->toolId, 1);
  EXPECT_EQ(tool->sides, 12);
  EXPECT_EQ(tool->active, 1);
  // Half of toolDia: 0.75 / 2 = 0.375, with no taper to widen it.
  EXPECT_FLOAT_EQ(tool->radius, 0.375f);
  EXPECT_FLOAT_EQ(tool->height, 2.5f);
  ASSERT_NE(tool->cutter, nullptr);
  EXPECT_FLOAT_EQ(tool->cutter->D2, 0.75f);
  EXPECT_FLOAT_EQ(tool->cutter->H2, 2.5f);
  EXPECT_NE(tool->toolSolid, nullptr);
  EXPECT_NE(tool->profile, nullptr);
  EXPECT_EQ(ncEngine.defaultToolMark, 1);
  EXPECT_EQ(ncEngine.noToolMark, 0);

  const ClMotion* motion = tool->firstMotion;
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->number, 1);
  EXPECT_EQ(motion->clId, 12);
  EXPECT_EQ(motion->attr, nullptr);
  EXPECT_EQ(motion->active, 1);
  EXPECT_EQ(motion->pickRect[3], kClPickNone);
  EXPECT_FLOAT_EQ(motion->tip[2], 3.0f);
}

TEST_F(ToolpathTest, AxisIsMadeUnitUnlessNearZero) {
  struct Case {
    float in[3];
    float out[3];
  };
  // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). The zero vector and the one of length 1e-5
  // are too short to divide by and must come back as given.
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},
                        {{0, 0, 2}, {0, 0, 1}},
                        {{3, 4, 0}, {0.6f, 0.8f, 0}},
                        {{1e-5f, 0, 0}, {1e-5f, 0, 0}}};
  for (const Case& c : cases) ASSERT_EQ(AddMotion(0, 0, 0, c.in[0], c.in[1], c.in[2], 1, 0), kAptBuildDone);
  const auto motions = AllMotions();
  // The tip is the same in each case, so this also shows that motions at a repeated point are
  // kept.
  ASSERT_EQ(motions.size(), std::size(cases));
  for (std::size_t n = 0; n < motions.size(); ++n)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(motions[n]->axis[a], cases[n].out[a], 1e-7) << n;
  EXPECT_FLOAT_EQ(aptReader.previousAxis[0], 1e-5f);
}

TEST_F(ToolpathTest, MotionNumbersRunOnAcrossToolGroups) {
  ASSERT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 1, 0), kAptBuildDone);
  ASSERT_EQ(AddMotion(1, 0, 0, 0, 0, 1, 2, 0), kAptBuildDone);
  // The id is taken before AppendToolGroup raises the counter: with one default group on the
  // toolpath it is 1 + 1 = 2, while the group's own number becomes 1.
  ClTool* second = NewToolGroup(NewAptCutter(0.5f, 0, 0, 0, 0, 0, 2), NextCutterToolId());
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(BuildMillingTool(second), kAptBuildDone);
  AppendToolGroup(second);
  ASSERT_EQ(AddMotion(2, 0, 0, 0, 0, 1, 3, 0.5f), kAptBuildDone);

  const auto tools = Tools();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[1]->toolNumber, 1);
  EXPECT_EQ(tools[1]->toolId, 2);
  const auto first = Motions(tools[0]);
  const auto later = Motions(tools[1]);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(first[1]->number, 2);
  // Motion numbers do not restart with a group: the first group holds 1 and 2, so the second
  // begins at 3.
  EXPECT_EQ(later[0]->number, 3);
  EXPECT_FLOAT_EQ(later[0]->dwell, 0.5f);
  EXPECT_FLOAT_EQ(later[0]->time, 0.5f);
}

TEST_F(ToolpathTest, AttributesRecordTheModalStateAndClearTheOneShotMarks) {
  AptReaderState& r = aptReader;
  // Without this flag the motion gets no attribute record, whatever the other state says.
  r.attributeFlag = true;
  r.rapid = true;
  r.feedUnit = kClFeedIpm;
  r.feedRate = 20;
  r.spindleSeen = true;
  r.spindleState = kClSpindleCounterClockwise;
  r.spindleSpeed = 800;
  r.coolantState = kClCoolantMist;
  r.breakMark = r.image = r.wip = true;
  r.color = 7;
  r.rotaryAxis = 'z';
  r.rotaryStep[2] = 90;
  // Longer than the record can hold, to show that the title is cut to kClTitleSize - 1 characters
  // and still ends in a zero.
  r.title = std::string(200, 'T');
  r.wipName = "part.wip";
  ASSERT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 1, 0), kAptBuildDone);
  ASSERT_EQ(AddMotion(1, 0, 0, 0, 0, 1, 2, 0), kAptBuildDone);

  const auto motions = AllMotions();
  const ClMotionAttr* attr = motions[0]->attr;
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->rapid, 1);
  EXPECT_EQ(attr->feedUnit, kClFeedIpm);
  EXPECT_FLOAT_EQ(attr->feedRate, 20);
  EXPECT_EQ(attr->spindleSeen, 1);
  EXPECT_EQ(attr->spindleState, kClSpindleCounterClockwise);
  EXPECT_FLOAT_EQ(attr->spindleSpeed, 800);
  EXPECT_EQ(attr->coolantState, kClCoolantMist);
  EXPECT_EQ(attr->breakMark + attr->image + attr->wip, 3);
  EXPECT_EQ(attr->color, 7);
  EXPECT_EQ(attr->rotaryAxis, 'z');
  EXPECT_FLOAT_EQ(attr->rotaryStep, 90);
  EXPECT_EQ(std::string(ClMotionTitle(*attr)), std::string(kClTitleSize - 1, 'T'));
  EXPECT_STREQ(ClMotionWipName(*attr), "part.wip");

  // The first motion used up the attribute flag, so the second has no record of its own. A mark
  // left standing would repeat its one-time action on later motions.
  EXPECT_EQ(motions[1]->attr, nullptr);
  EXPECT_FALSE(r.rapid || r.breakMark || r.image || r.wip || r.attributeFlag);
  EXPECT_EQ(r.color, 0);
  EXPECT_EQ(r.rotaryStep[2], 0.0f);
}

TEST_F(ToolpathTest, ModalRapidKeepsAttributesOnTheFollowingMotions) {
  // The attribute flag is set just once here; modalRapid has to bring the record back for motions
  // two and three.
  aptReader.attributeFlag = aptReader.rapid = aptReader.modalRapid = true;
  for (int n = 0; n < 3; ++n) ASSERT_EQ(AddMotion(n, 0, 0, 0, 0, 1, n, 0), kAptBuildDone);
  for (const ClMotion* motion : AllMotions()) {
    ASSERT_NE(motion->attr, nullptr);
    EXPECT_EQ(motion->attr->rapid, 1);
  }
}

TEST_F(ToolpathTest, DefaultToolWithoutSolidLeavesNoToolGroup) {
  ncEngine.settings.toolDia = 0.0f;
  EXPECT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 1, 0), kAptBuildNoSolid);
  EXPECT_EQ(ncEngine.toolpath, nullptr);
  // The counter moves only when a group is appended, so the failed attempt must not use up tool
  // number 0 or motion number 1. The retry below gets both.
  EXPECT_EQ(aptReader.toolCounter, 0);

  ncEngine.settings.toolDia = 1.0f;
  ASSERT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 2, 0), kAptBuildDone);
  EXPECT_EQ(ncEngine.toolpath->toolNumber, 0);
  EXPECT_EQ(ncEngine.toolpath->firstMotion->number, 1);
}

TEST_F(ToolpathTest, OutOfMemoryAppendsNothing) {
  // Makes the motion need an attribute record too, so that its allocation is among those that
  // fail.
  aptReader.attributeFlag = true;
  // Raising the budget by one each time moves the failure forward through the allocations until
  // one call succeeds. After each failure the toolpath must hold no motion, which lets the same
  // call be repeated.
  for (long budget = 0; budget < 5000; ++budget) {
    NcSetAllocationBudget(budget);
    const std::int16_t result = AddMotion(0, 0, 0, 0, 0, 1, 1, 0);
    // The limit is lifted before the checks, since they and the test library allocate memory as
    // well.
    NcSetAllocationBudget(-1);
    if (result == kAptBuildDone) break;
    // A solid builder that runs out of memory makes no solid.
    EXPECT_TRUE(result == kAptBuildOutOfMemory || result == kAptBuildNoSolid) << budget;
    EXPECT_TRUE(AllMotions().empty()) << budget;
  }
  ASSERT_EQ(AllMotions().size(), 1u);
  EXPECT_EQ(AllMotions()[0]->number, 1);
}

TEST_F(ToolpathTest, NegativeTaperWidensTheToolRadius) {
  const ClCutter cutter{1.0f, 1.0f, 0, 0, 0, 0, -10.0f, 3.0f, 3.0f, 0, 0, 0, kClCutterApt};
  // The diameter gives 0.5, and 3 tan(10 degrees) adds about 0.529, so the radius is about 1.029.
  // A positive B, checked below, adds nothing.
  EXPECT_NEAR(CutterGroupRadius(cutter), 0.5 + 3.0 * std::tan(10.0 * M_PI / 180.0), 1e-6);
  ClCutter straight = cutter;
  straight.B = 10.0f;
  EXPECT_FLOAT_EQ(CutterGroupRadius(straight), 0.5f);
}

TEST_F(ToolpathTest, HolderNameInForceGoesWithTheToolGroup) {
  aptReader.holderName = "HSK63";
  // The motion is accepted although no library entry for the holder is set up: LookUpHolder copies
  // the name before the lookup and returns kAptBuildDone whatever the lookup finds.
  ASSERT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 1, 0), kAptBuildDone);
  ASSERT_NE(ncEngine.toolpath->holderName, nullptr);
  EXPECT_STREQ(ncEngine.toolpath->holderName, "HSK63");
}

}  // namespace

namespace {

// The engine's switch decides, not the profile's: a machine run reads at
// run time whatever the profile says.
TEST_F(ToolpathTest, RunTimeReadingTakesTheCutterTheSameAxisMarkAndTheTurningAxis) {
  // The two switches are set against each other, so the test fails if the setting is the one
  // consulted.
  ncEngine.settings.RunTimeRead = 0;
  ncEngine.runTimeRead = 1;
  ASSERT_EQ(AddMotion(0, 0, 0, 0, 0, 1, 1, 0), kAptBuildDone);
  EXPECT_EQ(ncEngine.currentCutter, ncEngine.toolpath->cutter);
  ASSERT_EQ(AddMotion(2, 0, 0, 0, 0, 1, 2, 0), kAptBuildDone);
  // The mark appears on the first motion only once the second, with the same axis, has been read.
  EXPECT_EQ(ncEngine.toolpath->firstMotion->sameAxis, 1) << "marked as it is read";

  ClTool* lathe = NewToolGroup(nullptr, NextCutterToolId());
  ASSERT_NE(lathe, nullptr);
  // A group made by hand, with no cutter or solid, is enough here: the turning mark alone makes
  // AddMotion store the Y axis in place of the given (0, 0, 1).
  lathe->turningInsert = 1;
  AppendToolGroup(lathe);
  ASSERT_EQ(AddMotion(1, 0, 0, 0, 0, 1, 3, 0), kAptBuildDone);
  const ClMotion* motion = lathe->firstMotion;
  EXPECT_EQ(motion->axis[1], 1.0f);
  EXPECT_EQ(motion->axis[2], 0.0f);
}

}  // namespace
