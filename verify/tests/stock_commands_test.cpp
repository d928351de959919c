/*
 * Checks the commands that create a box or a cylinder from the values held in ncEngine and append
 * it to the solids list. Input goes through ncEngine.boxCorners or ncEngine.cylinderValues, and
 * the result shows in the list, the status line and the log. Refused sizes and failed allocations
 * must leave the list as it was.
 */
#include "verify/solids/stock_commands.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/solid_measures.h"

using StockCommands = EngineTest;

TEST_F(StockCommands, BoxAndCylinderAppendNodesOfTheCurrentType) {
  ASSERT_NE(AddBox(0, 0, 0, 2, 3, 4), nullptr);
  ncEngine.currentSolidType = kNcSolidFixture;
  // The values are the two end points of the axis and then the diameter, so 2 gives the radius 1
  // checked below.
  const float cylinder[7] = {0, 0, 0, 0, 0, 5, 2};
  for (int i = 0; i < 7; ++i) ncEngine.cylinderValues[i] = cylinder[i];
  NcCreateCylinder();

  pslist* box = ncEngine.solids;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->primitiveType, kNcPrimBox);
  EXPECT_EQ(box->solidType, kNcSolidStock);
  EXPECT_EQ(box->selected, 0);
  EXPECT_NEAR(Measure(box->solid).volume, 24.0, 1e-4);
  pslist* cyl = box->next;
  ASSERT_NE(cyl, nullptr);
  EXPECT_EQ(cyl->next, nullptr);
  EXPECT_EQ(cyl->primitiveType, kNcPrimCylinder);
  EXPECT_EQ(cyl->solidType, kNcSolidFixture);
  EXPECT_EQ(static_cast<CylinderPrimitive*>(cyl->primitive)->radius, 1.0f);
  EXPECT_EQ(Measure(cyl->solid).faces, 74);
}

TEST_F(StockCommands, ZeroSizesAreRefusedInTheStatusLine) {
  struct Case {
    float values[7];
    bool box;
    const char* status;  // nullptr: created
  };
  // The limit lies at 0.0001: a size of 0.00009 counts as zero and 0.0001 is created. Negative
  // extents are allowed, as -5 in X shows, and with all sizes zero X is the one reported.
  const Case cases[] = {
      {{0, 0, 0, -5, 0, 3}, true, "Box has a zero Y dimension. Cannot create"},
      {{0, 0, 0, 0, 0, 0}, true, "Box has a zero X dimension. Cannot create"},
      {{1, 1, 1, 2, 2, 1.00005f}, true, "Box has a zero Z dimension. Cannot create"},
      {{0, 0, 0, 0.0001f, -0.0001f, 1}, true, nullptr},
      {{0, 0, 0, 0, 0, 1, 0.00009f}, false, "Cylinder has a zero diameter: Cannot create"},
      {{0, 0, 0, 0, 0, 0.00009f, 1}, false, "Cylinder has a zero length: Cannot create"},
      {{0, 0, 0, 0, 0, 0.001f, 0.0001f}, false, nullptr},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    FreeSolidsList();
    // Both input arrays are filled from the same row, but just one command runs. Box rows give six
    // values, and the seventh is then zero.
    for (int i = 0; i < 6; ++i) ncEngine.boxCorners[i] = c.values[i];
    for (int i = 0; i < 7; ++i) ncEngine.cylinderValues[i] = c.values[i];
    c.box ? NcCreateBox() : NcCreateCylinder();
    if (c.status == nullptr) {
      EXPECT_NE(ncEngine.solids, nullptr) << c.values[3];
      EXPECT_TRUE(host.Texts("status").empty());
    } else {
      EXPECT_EQ(ncEngine.solids, nullptr) << c.status;
      EXPECT_EQ(host.Texts("status"), std::vector<std::string>{c.status});
      EXPECT_EQ(host.Count("beep"), 1);
    }
  }
}

TEST_F(StockCommands, OutOfMemoryLeavesTheListUnchanged) {
  ASSERT_NE(AddBox(0, 0, 0, 1, 1, 1), nullptr);
  // The budgets make the allocation fail at different depths: 0 and 1 stop in NcCreateBox, 2 and
  // 10 while the solid is being built.
  for (long budget : {0L, 1L, 2L, 10L}) {
    NcSetAllocationBudget(budget);
    AddBox(0, 0, 0, 2, 2, 2);
    NcSetAllocationBudget(-1);
    // The first box must still be the only node, so a half-built second one may not be linked in.
    EXPECT_EQ(ncEngine.solids->next, nullptr) << budget;
  }
  // The log is closed before its lines are read back.
  CloseLogFile();
  const std::vector<std::string> expected = {
      "NcCreateBox: Out of memory", "NcCreateBox: Out of memory",
      "NcCreateBoxSolid:  Out of memory", "NcCreateBoxSolid:  Out of memory"};
  EXPECT_EQ(LogLines(), expected);
}
