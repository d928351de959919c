#include <gtest/gtest.h>

#include "support/run_fixture.h"
#include "verify/cut/verdict_model.h"

namespace {

using VerdictModelTest = RunTest;

// The model cuts with a finer copy of a milling tool, kept from motion to
// motion. The copy takes the tool's other parts as they are at each use: a
// program read as it runs frees each finished tool group, and a later
// group may take its place with a cutter and holders of its own.
TEST_F(VerdictModelTest, AFineToolTakesTheToolsOtherPartsAsTheyAreNow) {
  Load({"BOX/0,0,0,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/10,10,20"});
  UseStandardTool();
  ASSERT_TRUE(BuildVerdictModel());
  NcVerdictModel& model = *TheVerdictModel();
  ClTool* tool = ncEngine.toolpath;
  pslist* holder = tool->holderSolids->next;
  const ClTool* fine = VerdictTool(model, tool);
  ASSERT_NE(fine, tool);
  EXPECT_GT(fine->sides, tool->sides);
  EXPECT_EQ(fine->cutter, tool->cutter);
  ASSERT_NE(fine->holderSolids, tool->holderSolids);  // a fine shank
  EXPECT_EQ(fine->holderSolids->next, holder);

  // The group made anew in the same place: a cutter of the same sizes and
  // a holder elsewhere.
  ClCutter* cutter = tool->cutter;
  ClCutter sameSizes = *cutter;
  pslist* newHolder = MakeToolPart(kNcSolidHolder, 12.0f, 20.0f, 30.0f);
  tool->cutter = &sameSizes;
  tool->holderSolids->next = newHolder;
  const ClTool* again = VerdictTool(model, tool);
  EXPECT_EQ(again, fine);  // its fine parts are kept
  EXPECT_EQ(again->cutter, &sameSizes);
  EXPECT_EQ(again->holderSolids->next, newHolder);

  FreeVerdictModel();
  tool->cutter = cutter;
  tool->holderSolids->next = holder;
  FreeSolid(newHolder);
}

}  // namespace
