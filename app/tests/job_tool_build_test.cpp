#include "app/job_tool_build.h"

#include "apt/tests/support/reader_fixture.h"

namespace {

class JobToolBuildTest : public ReaderTest {
 protected:
  // Two milling tools, the second used twice.
  void ReadToolpath() { Lines({"CUTTER/0.5,0.1,0,0,0,0,2", "GOTO/0,0,1", "CUTTER/1.0,0,0,0,0,0,3", "GOTO/1,0,1"}); }
  GcodeJob job;
};

TEST_F(JobToolBuildTest, TheJobTakesOneSlotPerToolOfTheToolpath) {
  ReadToolpath();
  const auto tools = Tools();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_NE(tools[0]->toolId, tools[1]->toolId) << tools[0]->toolId;
  EXPECT_EQ(FillJobFromToolpath(job).written, 2);
  EXPECT_EQ(job.tools[0].type, kToolApt7);
  EXPECT_EQ(job.tools[0].number, tools[0]->toolId);
  EXPECT_FLOAT_EQ(job.tools[0].diameter, 0.5f);
  EXPECT_FLOAT_EQ(job.tools[0].cornerRadius, 0.1f);
  EXPECT_FLOAT_EQ(job.tools[1].height, 3.0f);
  EXPECT_EQ(job.tools[1].sides, tools[1]->sides);
}

TEST_F(JobToolBuildTest, AnEmptyToolpathGivesNoSlots) { EXPECT_EQ(FillJobFromToolpath(job).written, 0); }

TEST_F(JobToolBuildTest, RebuiltToolsCutWithTheSlotsValuesAndKeepTheirMotions) {
  ReadToolpath();
  FillJobFromToolpath(job);
  ClTool* first = ncEngine.toolpath;
  const ClMotion* motion = first->firstMotion;
  ncEngine.currentCutter = first->cutter;
  job.tools[0].diameter = 0.8f;
  job.tools[0].sides = 0;
  RebuildToolpathTools(job);
  ASSERT_EQ(ncEngine.toolpath, first);
  EXPECT_EQ(first->firstMotion, motion);
  ASSERT_NE(first->cutter, nullptr);
  EXPECT_FLOAT_EQ(first->cutter->D, 0.8f);
  EXPECT_FLOAT_EQ(first->radius, 0.4f);
  EXPECT_EQ(first->sides, 12);
  EXPECT_NE(first->toolSolid, nullptr);
  EXPECT_EQ(ncEngine.currentCutter, first->cutter);
}

TEST_F(JobToolBuildTest, AToolThatCannotBeBuiltKeepsItsDefinition) {
  struct Case {
    int type, shape;
    const char* formName;
  };
  const Case cases[] = {{kToolMillForm, 0, ""},
                        {kToolMillForm, 0, "NOSUCHFORM"},
                        {kToolTurning, kShapeForm, "NOSUCHFORM"},
                        {kToolTurning, 9, ""},
                        {7, 0, ""}};
  ReadToolpath();
  FillJobFromToolpath(job);
  ClCutter* before = ncEngine.toolpath->cutter;
  for (const Case& c : cases) {
    job.tools[0].type = c.type;
    job.tools[0].shape = c.shape;
    SetToolName(job.tools[0].formName, c.formName);
    RebuildToolpathTools(job);
    EXPECT_EQ(ncEngine.toolpath->cutter, before) << c.type << " " << c.formName;
    EXPECT_FLOAT_EQ(before->D, 0.5f);
  }
}

// A full table says so only when a tool found no slot.
TEST_F(JobToolBuildTest, ToolsBeyondTheSlotTableAreLeftOut) {
  for (int n = 1; n <= kJobTools; ++n) Lines({"CUTTER/0.5", "TOOLNO/" + std::to_string(n), "GOTO/0,0,1"});
  Lines({"CUTTER/0.25", "TOOLNO/1", "GOTO/0,0,2"});
  ASSERT_EQ(Tools().size(), static_cast<std::size_t>(kJobTools + 1));
  ToolpathSlots slots = FillJobFromToolpath(job);
  EXPECT_EQ(slots.written, kJobTools);
  EXPECT_FALSE(slots.toolsLeftOut);
  Lines({"CUTTER/0.5", "TOOLNO/" + std::to_string(kJobTools + 1), "GOTO/0,0,1"});
  slots = FillJobFromToolpath(job);
  EXPECT_EQ(slots.written, kJobTools);
  EXPECT_TRUE(slots.toolsLeftOut);
}

}  // namespace

namespace {

TEST_F(JobToolBuildTest, TurningInsertsAreRebuiltByShape) {
  Lines({"PPRINT/TURN,DIAMOND,0.03,0.5,55,-3", "GOTO/0,0,1"});
  ASSERT_EQ(FillJobFromToolpath(job).written, 1);
  JobTool& slot = job.tools[0];
  EXPECT_EQ(slot.type, kToolTurning);
  EXPECT_EQ(slot.shape, kShapeDiamond);
  EXPECT_FLOAT_EQ(slot.noseAngleOrWidth, 55.0f);
  slot.shape = kShapeSquare;
  slot.inscribedDiameter = 0.4f;
  RebuildToolpathTools(job);
  const ClCutter* cutter = ncEngine.toolpath->cutter;
  ASSERT_NE(cutter, nullptr);
  EXPECT_EQ(cutter->kind, kClInsertSquare);
  EXPECT_FLOAT_EQ(cutter->inscribedCircle, 0.4f);
  EXPECT_FLOAT_EQ(cutter->noseAngle, 90.0f);
  EXPECT_NE(ncEngine.toolpath->toolSolid, nullptr);
  EXPECT_EQ(ncEngine.toolpath->turningInsert, 1);
}

}  // namespace
