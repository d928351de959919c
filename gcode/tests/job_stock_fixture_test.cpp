#include "gcode/job_stock_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/tests/support/engine_fixture.h"
#include "gcode/gcode_job.h"
#include "test_support/temp_directory.h"

namespace {

struct PendingSolid {
  std::uint16_t primitiveType;
  std::uint16_t solidType;
  std::vector<float> values;
  bool operator==(const PendingSolid&) const = default;
};

std::vector<float> PrimitiveValues(const pslist& node) {
  if (node.primitiveType == kNcPrimBox) {
    const auto& box = *static_cast<const BoxPrimitive*>(node.primitive);
    return {box.first[0], box.first[1], box.first[2], box.second[0], box.second[1], box.second[2]};
  }
  const auto& cylinder = *static_cast<const CylinderPrimitive*>(node.primitive);
  return {cylinder.first[0],  cylinder.first[1],  cylinder.first[2], cylinder.second[0],
          cylinder.second[1], cylinder.second[2], cylinder.radius};
}

std::vector<PendingSolid> Pending() {
  std::vector<PendingSolid> solids;
  for (const pslist* node = pendingJobSolids; node != nullptr; node = node->next) {
    EXPECT_NE(node->solid, nullptr);
    solids.push_back({node->primitiveType, node->solidType, PrimitiveValues(*node)});
  }
  return solids;
}

class JobStockFixtureTest : public EngineStateTest {
 protected:
  void TearDown() override {
    ClearPendingJobSolids();
    EngineStateTest::TearDown();
  }
  void SetLines(const std::vector<std::string>& lines) {
    job.stockLineCount = 0;
    for (const std::string& line : lines) AddJobLine(job, line);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < job.stockLineCount; ++i) lines.push_back(GetJobLine(job, i));
    return lines;
  }
  // Puts a job solid into the engine's solids list, behind those there.
  static void AddEngineSolid(pslist* node) {
    pendingJobSolids = nullptr;
    NcAppendSolid(node);
  }

  GcodeJob job;
};

TEST_F(JobStockFixtureTest, EveryStockAndFixtureRecordBecomesAPendingSolidInItsOrder) {
  struct Case {
    const char* caption;
    std::vector<std::string> lines;
    std::vector<PendingSolid> expected;
  };
  const Case cases[] = {
      {"stock box before a fixture cylinder",
       {"StockBox\t0\t0\t-2\t40\t30\t0 \n", "FixtureCylinder\t0 0 0 0 0 5 3\n"},
       {{kNcPrimBox, kNcSolidStock, {0, 0, -2, 40, 30, 0}}, {kNcPrimCylinder, kNcSolidFixture, {0, 0, 0, 0, 0, 5, 3}}}},
      {"fixture cylinder",
       {"fixturecylinder 1 2 3 1 2 8 0.5\n"},
       {{kNcPrimCylinder, kNcSolidFixture, {1, 2, 3, 1, 2, 8, 0.5f}}}},
      {"missing numbers are 0", {"FixtureBox 1 2 3 4\n"}, {{kNcPrimBox, kNcSolidFixture, {1, 2, 3, 4, 0, 0}}}},
      {"numbers in parentheses", {"StockBox (0) 0 (-2) (40) 30 (0)\n"},
       {{kNcPrimBox, kNcSolidStock, {0, 0, -2, 40, 30, 0}}}},
      {"other keys are passed over",
       {"Comment 1 2 3\n", "StockCylinder 0 0 0 0 0 9 2\n"},
       {{kNcPrimCylinder, kNcSolidStock, {0, 0, 0, 0, 0, 9, 2}}}},
      {"no record", {"Remark\n"}, {}},
      {"no lines", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    SetLines(c.lines);
    ReadJobStockFixture(job);
    EXPECT_EQ(Pending(), c.expected);
    ClearPendingJobSolids();
  }
}

TEST_F(JobStockFixtureTest, SavingWritesTheEnginesStockFirstThenItsFixturesEachOnce) {
  const float fixture[6] = {-5, -5, -10, 45, 35, -2};
  const float stock[6] = {0, 0, -2, 40, 30, 0};
  const float bar[7] = {0, 0, 0, 0, 0, 50, 12.5f};
  AddEngineSolid(AddJobBox(fixture, kNcSolidFixture));
  AddEngineSolid(AddJobBox(stock, kNcSolidStock));
  AddEngineSolid(AddJobCylinder(bar, kNcSolidStock));
  SetLines({"StockBox 1 1 1 2 2 2\n"});

  for (int save = 0; save < 3; ++save) WriteJobStockFixture(job);

  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "StockBox\t0.000000\t0.000000\t-2.000000\t40.000000\t30.000000\t0.000000 \n",
                         "StockCylinder\t0.000000\t0.000000\t0.000000 \t0.000000\t0.000000\t50.000000\t12.500000\n",
                         "FixtureBox\t-5.000000\t-5.000000\t-10.000000\t45.000000\t35.000000\t-2.000000 \n"}));
}

TEST_F(JobStockFixtureTest, AnEngineWithoutStockOrFixturesLeavesTheJobsRecords) {
  SetLines({"StockBox 0 0 0 1 1 1\n", "FixtureBox 0 0 -1 1 1 0\n"});
  WriteJobStockFixture(job);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"StockBox 0 0 0 1 1 1\n", "FixtureBox 0 0 -1 1 1 0\n"}));
}

TEST_F(JobStockFixtureTest, TheFiftyLineTableIsNeverOverrun) {
  const float box[6] = {0, 0, 0, 1, 1, 1};
  for (int i = 0; i < kJobStockLines + 10; ++i) AddEngineSolid(AddJobBox(box, kNcSolidStock));
  WriteJobStockFixture(job);
  WriteJobStockFixture(job);
  EXPECT_EQ(job.stockLineCount, kJobStockLines);
  EXPECT_FALSE(AddJobLine(job, "StockBox 0 0 0 1 1 1\n"));
  EXPECT_EQ(GetJobLine(job, kJobStockLines), "");
  EXPECT_EQ(GetJobLine(job, -1), "");
}

TEST_F(JobStockFixtureTest, AJobSavedTwiceAndReadBackBringsItsStockBackOnce) {
  TempDirectory directory;
  const std::string path = directory.File("part.job");
  WriteWholeFile(path, "Gcodefile\tpart.nc\nStockBox\t0\t0\t-2\t40\t30\t0 \n");
  ASSERT_EQ(job.Read(path), 1);
  ReadJobStockFixture(job);
  MovePendingJobSolidsToEngine();
  ASSERT_NE(ncEngine.solids, nullptr);
  EXPECT_EQ(pendingJobSolids, nullptr);

  for (int save = 0; save < 2; ++save) {
    WriteJobStockFixture(job);
    ASSERT_EQ(job.Write(path), 1);
  }
  GcodeJob saved;
  ASSERT_EQ(saved.Read(path), 1);
  ASSERT_EQ(saved.stockLineCount, 1);
  ReadJobStockFixture(saved);
  EXPECT_EQ(Pending(), (std::vector<PendingSolid>{{kNcPrimBox, kNcSolidStock, {0, 0, -2, 40, 30, 0}}}));
}

TEST_F(JobStockFixtureTest, AJobWithSeveralStocksAndFixturesReadsBackWithAllOfThem) {
  const float bar[7] = {0, 0, 0, 0, 0, 50, 12.5f};
  const float stock[6] = {0, 0, -2, 40, 30, 0};
  const float vise[6] = {-5, -5, -10, 45, 35, -2};
  const float clamp[7] = {50, 0, -10, 50, 0, 0, 4};
  AddEngineSolid(AddJobBox(stock, kNcSolidStock));
  AddEngineSolid(AddJobBox(vise, kNcSolidFixture));
  AddEngineSolid(AddJobCylinder(bar, kNcSolidStock));
  AddEngineSolid(AddJobCylinder(clamp, kNcSolidFixture));
  TempDirectory directory;
  const std::string path = directory.File("several.job");
  WriteJobStockFixture(job);
  ASSERT_EQ(job.Write(path), 1);

  GcodeJob saved;
  ASSERT_EQ(saved.Read(path), 1);
  ReadJobStockFixture(saved);
  EXPECT_EQ(Pending(), (std::vector<PendingSolid>{{kNcPrimBox, kNcSolidStock, {0, 0, -2, 40, 30, 0}},
                                                  {kNcPrimCylinder, kNcSolidStock, {0, 0, 0, 0, 0, 50, 12.5f}},
                                                  {kNcPrimBox, kNcSolidFixture, {-5, -5, -10, 45, 35, -2}},
                                                  {kNcPrimCylinder, kNcSolidFixture, {50, 0, -10, 50, 0, 0, 4}}}));
}

TEST_F(JobStockFixtureTest, NoMemoryForAJobSolidGivesNone) {
  const float box[6] = {0, 0, 0, 1, 1, 1};
  NcSetAllocationBudget(1);
  EXPECT_EQ(AddJobBox(box, kNcSolidStock), nullptr);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(pendingJobSolids, nullptr);
}

}  // namespace
