/*
 * Checks what is freed and which links are mended when a motion or a tool group is dropped.
 * Motions form a chain from their group, and groups form one from ncEngine.toolpath; what a free
 * call does depends on whether the record is found on its chain.
 */
#include "engine/free_toolpath.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

using FreeToolpathRecords = EngineTest;

namespace {

std::vector<ClMotion*> Motions(const ClTool* tool) {
  std::vector<ClMotion*> motions;
  for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next)
    motions.push_back(motion);
  return motions;
}

}  // namespace

TEST_F(FreeToolpathRecords, MotionRecordIsFreedOnlyFromItsOwnGroup) {
  ClMotion* a = AppendTestMotion(0, 0, 0);
  ClMotion* b = AppendTestMotion(1, 0, 0, 90, 'y');
  ClMotion* c = AppendTestMotion(2, 0, 0);
  ClTool* tool = ncEngine.toolpath;
  ClTool other{};

  FreeMotionRecord(b, &other);  // not on that group: nothing
  FreeMotionRecord(b, nullptr);
  EXPECT_EQ(Motions(tool), (std::vector<ClMotion*>{a, b, c}));
  FreeMotionRecord(b, tool);
  EXPECT_EQ(Motions(tool), (std::vector<ClMotion*>{a, c}));
  // This time it is the head of the chain, so firstMotion itself has to move on to c.
  FreeMotionRecord(a, tool);
  EXPECT_EQ(Motions(tool), std::vector<ClMotion*>{c});
}

TEST_F(FreeToolpathRecords, RunDataUnlinksAGroupOfTheToolpath) {
  AppendTestMotion(0, 0, 0);
  ClTool* first = ncEngine.toolpath;
  first->next = NcAllocZeroed<ClTool>();
  ClTool* second = first->next;
  AppendTestMotion(1, 1, 1);  // goes to the last group
  ASSERT_NE(second->firstMotion, nullptr);

  // The list head has to change here, from first to second.
  FreeRunData(first);
  EXPECT_EQ(ncEngine.toolpath, second);

  ClTool* loose = NcAllocZeroed<ClTool>();
  loose->cutter = NcAllocZeroed<ClCutter>();
  loose->firstMotion = NcNewMotion();
  FreeRunData(loose);  // not on the list: emptied, the record stays
  EXPECT_EQ(loose->cutter, nullptr);
  EXPECT_EQ(loose->firstMotion, nullptr);
  EXPECT_EQ(ncEngine.toolpath, second);
  // The record is still the caller's to free, since FreeRunData released just its contents.
  NcFree(loose);
}
