// Helical arcs of APT CL programs cut as helices: down to the end of the
// turn, wherever the arc's centre is given along its axis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/dexblock.h"
#include "support/run_fixture.h"
#include "verify/pick/picking.h"

namespace {

class HelixCut : public RunTest {
 protected:
  void LoadAndEnter(const std::vector<std::string>& program) {
    Load(program);
    UseStandardTool();
    NcSimMode();
  }

  // The top of the material in the cell over model point (x, y), as a
  // model z; the stock's bottom when the cell is empty.
  float TopOfMaterial(float x, float y, float bottom) const {
    const float* m = top->imageTransform;
    const int column = static_cast<int>(m[0] * x + m[4] * y + m[12]);
    const int row = static_cast<int>(m[1] * x + m[5] * y + m[13]);
    const Dexblock* cell = Cell(top, column, row);
    return cell == nullptr ? bottom : (cell->nearDepth - m[2] * x - m[6] * y - m[14]) / m[10];
  }
};

// A half turn around (25, 15) of radius 10 from (35, 15, 0) through a 3 deep
// stock down to (15, 15, end z), over a fixture block whose top is 3 deep.
// The tool (radius 4) reaches into the fixture only where the helix goes
// below 3, near the end of a turn that ends at 4: the arc's record reports
// the fixture cut once, from the point it starts at, as a straight motion
// does; the retract rises through the hole the tool has just made and
// reports nothing.
struct HalfTurnCase {
  const char* caption;
  const char* end;
  bool cutsFixture;
};

class HalfTurn : public HelixCut, public ::testing::WithParamInterface<HalfTurnCase> {};

TEST_P(HalfTurn, CutsTheFixtureBelowItsEndOnlyWhenItGoesDownIntoIt) {
  LoadAndEnter({"BOX/25,15,-1.5,40,30,3", "FBOX/15,15,-6,8,8,6", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/35,15,20",
                "2 GOTO/35,15,0", "CIRCLE/25,15,0,0,0,1,10", GetParam().end, "4 GOTO/15,15,20"});
  Run();
  const std::vector<std::string> errors = LogLinesStarting("Error:");
  if (!GetParam().cutsFixture) {
    EXPECT_TRUE(errors.empty());
    return;
  }
  EXPECT_EQ(errors, std::vector<std::string>{"Error: Fixture material cut from CLID 2 to 3"});
}

INSTANTIATE_TEST_SUITE_P(Ends, HalfTurn,
                         ::testing::Values(HalfTurnCase{"down_into_the_fixture", "3 GOTO/15,15,-4", true},
                                           HalfTurnCase{"above_the_fixture", "3 GOTO/15,15,-2", false}),
                         [](const auto& info) { return std::string(info.param.caption); });

// Four turns of radius 3 around (20, 15) from the top of a 10 high stock
// down to 2, and a flat turn there: a flat tool of radius 4 bores a hole of
// radius 7, 8 deep, with a flat floor. The centre is given at the floor's
// height for every turn.
TEST_F(HelixCut, HelicalBoreLeavesTheHolesVolume) {
  std::vector<std::string> program = {"BOX/20,15,5,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/23,15,20",
                                      "2 GOTO/23,15,10"};
  for (int z = 8; z >= 2; z -= 2) {
    program.push_back("CIRCLE/20,15,2,0,0,1,3");
    program.push_back("GOTO/23,15," + std::to_string(z));
  }
  program.insert(program.end(), {"CIRCLE/20,15,2,0,0,1,3", "GOTO/23,15,2", "GOTO/23,15,20"});
  LoadAndEnter(program);
  const double before = StockVolume(top);
  Run();

  const double hole = std::numbers::pi * 7 * 7 * 8;
  const double cellLayer = 2 * std::numbers::pi * 7 * 8 / kScale;  // the wall, one cell thick
  EXPECT_NEAR(before - StockVolume(top), hole, cellLayer);
  EXPECT_EQ(LogLinesStarting("Error:"), std::vector<std::string>{});
  for (const float x : {14.0f, 20.0f, 26.0f}) EXPECT_NEAR(TopOfMaterial(x, 15, 0), 2, 0.01) << x;
  EXPECT_NEAR(TopOfMaterial(20, 24, 0), 10, 0.01);
}

}  // namespace
