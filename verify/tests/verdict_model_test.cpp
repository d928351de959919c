#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "support/run_fixture.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/view/dexel_grid.h"

namespace {

using VerdictModelTest = RunTest;

// The model cuts with a finer copy of a milling tool, kept from motion to
// motion. The copy takes the tool's other parts as they are at each use: a
// program read as it runs frees each finished tool group, and a later
// group may take its place with a cutter and holders of its own.
TEST_F(VerdictModelTest, AFineToolTakesTheToolsOtherPartsAsTheyAreNow) {
  Load({"BOX/0,0,0,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/10,10,20"});
  UseStandardTool();
  ASSERT_TRUE(BuildEngineVerdictModel());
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

// The depth of the material's top in the model's Z grid under the point
// (x, y), as deep as z would be; none where the cell is empty.
struct ModelTop {
  bool material;
  double top, z;
};

ModelTop TopUnder(const NcVerdictModel& model, float x, float y, float z) {
  const ViewGraphicsContext& grid = model.grids[0];
  const float point[3] = {x, y, z};
  double image[3];
  NcImagePoint(&grid, point, true, image);
  const DexCell& cell = grid.cells.At(static_cast<int>(image[0]), static_cast<int>(image[1]));
  return {!cell.Empty(), cell.Empty() ? 0.0 : cell.First()->nearDepth, image[2]};
}

// Feeds that can raise no error, each going on along the line of the last,
// are held back and cut as one when a motion leaves the line or the model
// is read.
TEST_F(VerdictModelTest, FeedsAlongOneLineAreCutAsOneWhenTheModelIsRead) {
  // The stock's top at z 5, x from -20 to 20.
  Load({"BOX/0,0,0,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/-30,0,15", "2 GOTO/-30,0,3", "3 GOTO/-10,0,3",
        "4 GOTO/0,0,3", "5 GOTO/10,0,3", "6 GOTO/10,0,15"});
  NcSimMode();
  Run();
  ASSERT_NE(VerdictModelToCut(), nullptr);
  EXPECT_TRUE(VerdictModelToCut()->heldFeeds.held);  // the retract
  // The pass was cut when the retract left its line.
  const ModelTop passed = TopUnder(*VerdictModelToCut(), 0, 0, 3);
  ASSERT_TRUE(passed.material);
  EXPECT_NEAR(passed.top, passed.z, 0.05);
  const NcVerdictModel* model = TheVerdictModel();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->heldFeeds.held);
  const ModelTop beyond = TopUnder(*model, 16, 0, 5);
  ASSERT_TRUE(beyond.material);
  EXPECT_NEAR(beyond.top, beyond.z, 0.05);
}

// A feed whose holder and part above the flutes stay above the material
// can raise no error and is held; one whose part above the flutes reaches
// into the material is decided and cut at once. A hole is drilled first,
// so that the end of the run, which takes whatever the run removed from
// the stock, finds a cut without the held pass.
struct HolderReach {
  const char* height;  // the pass's tip; the stock's top at z 5
  bool held;
};

class FeedsWithAHolder : public RunTest, public ::testing::WithParamInterface<HolderReach> {};

TEST_P(FeedsWithAHolder, AreHeldOnlyWhileTheHolderStaysBeyondTheMaterial) {
  const std::string z = GetParam().height;
  Load({"BOX/0,0,0,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/0,0,15", "2 GOTO/0,0,3", "3 GOTO/0,0,15",
        "4 GOTO/-30,0,15", "5 GOTO/-30,0," + z, "6 GOTO/10,0," + z});
  UseStandardTool();  // the part above the flutes from 5 up the axis
  NcSimMode();
  Run();
  ASSERT_NE(VerdictModelToCut(), nullptr);
  EXPECT_EQ(VerdictModelToCut()->heldFeeds.held, GetParam().held);
  EXPECT_EQ(LogLinesStarting("Error").size(), GetParam().held ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Heights, FeedsWithAHolder, ::testing::Values(HolderReach{"3", true}, HolderReach{"-2", false}));

// Each grid takes the fixtures it sees within half the stock's largest
// extent across its image, at any depth along it: however far a fixture
// lies, no grid is more than twice the stock's cells across, and one that
// sees no fixture within reach is not made.
TEST_F(VerdictModelTest, GridsTakeTheFixturesWithinReachAcrossThem) {
  struct Case {
    const char* fixture;
    int grids;
    bool unseen;  // no grid sees it whole: the views decide near it
  };
  const Case cases[] = {
      {"FCBOX/40,10,0,50,30,20", 3, false},        // against the +x face
      {"FCBOX/80,10,0,90,30,20", 2, false},        // a stock width along x: the x grid sees it
      {"FCBOX/10,440,0,30,450,20", 2, false},      // ten widths along y: the y grid
      {"FCBOX/10,10,-400,30,30,-390", 1, false},   // ten widths below: the z grid
      {"FCBOX/440,440,0,450,450,20", 1, true},     // beyond reach across every grid
  };
  Load({"CBOX/0,0,0,40,40,10"});
  for (const Case& c : cases) {
    pslist* const stock = ncEngine.solids;
    Load({c.fixture});
    ASSERT_TRUE(BuildEngineVerdictModel()) << c.fixture;
    const NcVerdictModel& model = *TheVerdictModel();
    EXPECT_EQ(model.gridCount, c.grids) << c.fixture;
    EXPECT_EQ(model.HasUnseenFixtures(), c.unseen) << c.fixture;
    const int most = static_cast<int>(2 * 40 / model.cellSize) + 4;
    for (int i = 0; i < model.gridCount; ++i)
      EXPECT_TRUE(model.grids[i].gridWidth <= most && model.grids[i].gridHeight <= most) << c.fixture;
    FreeVerdictModel();
    FreeSolid(std::exchange(ncEngine.solids, stock));
  }
}

// A stock or fixture point beyond a million units from the origin, or no
// number, leaves the model out with a message (its grids would leave
// float's range); the views, which clip what lies beyond them, decide.
TEST_F(VerdictModelTest, SolidsOutOfRangeAreRefused) {
  Load({"CBOX/0,0,0,40,40,10", "FCBOX/40,10,0,50,30,20"});
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    for (float value : {2.0e6f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
      float& x = node->solid->loop->vertex->point[0];
      const float kept = std::exchange(x, value);
      EXPECT_TRUE(BuildEngineVerdictModel()) << value;
      EXPECT_EQ(TheVerdictModel(), nullptr);
      EXPECT_EQ(LogLines().back(), "Error: A stock or fixture reaches beyond 1000000 units from the origin: each view decides the cut errors on its own");
      x = kept;
    }
}

}  // namespace
