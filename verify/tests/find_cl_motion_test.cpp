#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "verify/pick/picking.h"
#include "verify/tests/support/engine_fixture.h"

namespace {

using FindClMotionTest = EngineTest;

// Face tags carry motion numbers; CL IDs repeat (an arc's chords share
// the line's CL ID), so the search goes by number.
TEST_F(FindClMotionTest, FindsTheMotionByItsNumberNotItsClId) {
  ClMotion* first = AppendTestMotion(0, 0, 0);
  ClMotion* second = AppendTestMotion(1, 0, 0);
  first->clId = second->clId = 7;
  first->number = 1;
  second->number = 2;
  ClTool* firstTool = ncEngine.toolpath;
  firstTool->next = NcAllocZeroed<ClTool>();
  ClMotion* third = AppendTestMotion(2, 0, 0);
  third->clId = 2;
  third->number = 3;

  const struct {
    int number;
    const ClMotion* motion;
    const ClTool* tool;
  } cases[] = {{2, second, firstTool}, {3, third, firstTool->next}, {7, nullptr, nullptr}, {0, nullptr, nullptr}};
  for (const auto& c : cases) {
    const ClTool* tool = firstTool;
    EXPECT_EQ(FindClMotionById(c.number, &tool), c.motion) << c.number;
    EXPECT_EQ(tool, c.tool) << c.number;
  }
}

}  // namespace
