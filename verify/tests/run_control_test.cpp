#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "support/run_fixture.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/run_control.h"
#include "verify/run/turning_setup.h"
#include "verify/view/tool_colors.h"

namespace {

// A 40 x 30 x 10 stock, a fixture block beside it at x 42 to 50, and a
// flat tool of diameter 8 that starts well above both.
const std::vector<std::string> kSetup = {"BOX/20,15,5,40,30,10", "FBOX/46,15,5,8,30,10",
                                         "CUTTER/8,0,0,0,0,0,30", "1 GOTO/20,15,40"};

std::vector<std::string> WithSetup(std::vector<std::string> lines) {
  lines.insert(lines.begin(), kSetup.begin(), kSetup.end());
  return lines;
}

// A case's caption as a test name: letters and digits, the rest '_'.
std::string CaseName(std::string caption) {
  for (char& c : caption)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return caption;
}

struct ErrorCase {
  const char* caption;
  std::vector<std::string> moves;
  std::vector<std::string> errors;
};

class RunControl : public RunTest {
 protected:
  void LoadAndEnter(const std::vector<std::string>& moves) {
    Load(WithSetup(moves));
    UseStandardTool();
    NcSimMode();
  }

  static std::vector<std::int32_t> ClIds(const ClTool* tool) {
    std::vector<std::int32_t> ids;
    for (const ClMotion* m = tool->firstMotion; m != nullptr; m = m->next) ids.push_back(m->clId);
    return ids;
  }
};

// Each kind of error is reported once per motion, by the CL IDs of the
// motion's two records, in the order fixture, rapid, holder, flute. The
// flutes end 5 above the tip; the holder (radius 10) starts at 20.
const ErrorCase kErrorCases[] = {
    {"feed plunge within the flutes", {"2 GOTO/20,15,8", "3 GOTO/30,15,8"}, {}},
    {"rapid plunge", {"RAPID", "2 GOTO/20,15,8"}, {"Error: Rapid material cut from CLID 1 to 2"}},
    {"rapid retract along the axis", {"2 GOTO/20,15,8", "RAPID", "3 GOTO/20,15,40"}, {}},
    {"fixture", {"2 GOTO/46,15,40", "3 GOTO/46,15,8"}, {"Error: Fixture material cut from CLID 2 to 3"}},
    {"rapid into the fixture",
     {"2 GOTO/46,15,40", "RAPID", "3 GOTO/46,15,8"},
     {"Error: Fixture material cut from CLID 2 to 3", "Error: Rapid material cut from CLID 2 to 3"}},
    {"deeper than the flutes",
     {"2 GOTO/-10,15,3", "3 GOTO/10,15,3"},
     {"Error: Cut above flute length from CLID 2 to 3"}},
    {"holder",
     {"2 GOTO/-20,15,-12", "3 GOTO/10,15,-12"},
     {"Error: Holder collision from CLID 2 to 3", "Error: Cut above flute length from CLID 2 to 3"}},
};

class CutErrorReports : public RunControl, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CutErrorReports, AreByClIdInKindOrder) {
  LoadAndEnter(GetParam().moves);
  Run();
  EXPECT_EQ(LogLinesStarting("Error:"), GetParam().errors);
  EXPECT_EQ(LogLinesStarting("End of simulation file"), std::vector<std::string>{"End of simulation file "});
  // The status bar keeps the end message and, after errors, their number.
  const std::size_t found = GetParam().errors.size();
  const std::string end = found == 0   ? "End of simulation file "
                          : found == 1 ? "End of simulation file: 1 error found"
                                       : "End of simulation file: " + std::to_string(found) + " errors found";
  EXPECT_EQ(host.Texts("status").back().rfind(end, 0), 0u) << host.Texts("status").back();
}

TEST_F(RunControl, ErrorCountStartsAgainWithEachRunFromTheStart) {
  LoadAndEnter({"RAPID", "2 GOTO/20,15,8"});
  Run();
  ASSERT_EQ(CutErrorCount(), 1);
  NcSimMode();
  EXPECT_EQ(CutErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutErrorReports, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return CaseName(info.param.caption); });

// A run that removed no material from its stock verified nothing: its end
// says so in the log and the status bar (the errors' count, when there
// are any, keeps the status bar). One cut is enough to keep it quiet, a
// feed held back to the end by the verdict model among them.
struct NothingCutCase {
  const char* caption;
  std::vector<std::string> moves;
  bool nothingCut;
  const char* status;  // how the status bar's end text begins
};

const NothingCutCase kNothingCutCases[] = {
    {"above the stock", {"2 GOTO/20,15,12", "3 GOTO/30,15,12"}, true, "End of simulation file: nothing was cut"},
    {"into the fixture alone",
     {"2 GOTO/46,15,40", "3 GOTO/46,15,8"},
     true,
     "End of simulation file: 1 error found"},
    {"one plunge", {"2 GOTO/20,15,9", "3 GOTO/20,15,40"}, false, "End of simulation file "},
    {"one feed held to the end", {"2 GOTO/20,15,12", "3 GOTO/20,15,9"}, false, "End of simulation file "},
};

class NothingCutReports : public RunControl, public ::testing::WithParamInterface<NothingCutCase> {};

TEST_P(NothingCutReports, AtTheEndOfTheRun) {
  LoadAndEnter(GetParam().moves);
  Run();
  ASSERT_TRUE(ncEngine.runFinished);
  const std::vector<std::string> warning = {
      "Warning: No motion removed material from the stock: check the work offset, the tool lengths (set lengths, H "
      "offsets), the units (inch or mm) and where the stock lies"};
  EXPECT_EQ(LogLinesStarting("Warning: No motion"), GetParam().nothingCut ? warning : std::vector<std::string>{});
  EXPECT_EQ(RunEndedWithNothingCut(), GetParam().nothingCut);
  EXPECT_EQ(host.Texts("status").back().rfind(GetParam().status, 0), 0u) << host.Texts("status").back();
  NcSimMode();
  EXPECT_FALSE(RunEndedWithNothingCut()) << "a run from the start has cut nothing yet";
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingCutReports, ::testing::ValuesIn(kNothingCutCases),
                         [](const auto& info) { return CaseName(info.param.caption); });

// Without stock there is nothing to cut: the run's own message says so,
// not this one.
TEST_F(RunControl, ARunWithoutStockIsNotToldItCutNothing) {
  Load({"CUTTER/8,0,0,0,0,0,30", "1 GOTO/20,15,40", "2 GOTO/20,15,8"});
  NcSimMode();
  Run();
  ASSERT_TRUE(ncEngine.runFinished);
  EXPECT_TRUE(LogLinesStarting("Warning: No motion").empty());
  EXPECT_FALSE(RunEndedWithNothingCut());
}

TEST_F(RunControl, RunToTheEndCutsEveryMotionAndFinishes) {
  LoadAndEnter({"2 GOTO/20,15,8", "3 GOTO/30,15,8", "4 GOTO/30,15,40"});
  const double before = Measure(top).volume;
  Run();
  EXPECT_LT(Measure(top).volume, before);
  EXPECT_FALSE(ncEngine.running);
  EXPECT_TRUE(ncEngine.runFinished);
  EXPECT_EQ(ncEngine.currentTool, nullptr);
  EXPECT_EQ(LogLinesStarting("Simulation start time:").size(), 1u);
  EXPECT_EQ(LogLinesStarting("Simulation end time:").size(), 1u);
  // A further start finds nothing to do.
  StartSimulationRun();
  EXPECT_TRUE(SimulateMotion());
}

TEST_F(RunControl, NextClPointStopsAfterEveryMotion) {
  LoadAndEnter({"2 GOTO/20,15,8", "3 GOTO/30,15,8", "4 GOTO/30,15,40"});
  std::vector<std::int32_t> stops;
  while (ncEngine.currentTool != nullptr && stops.size() < 10) {
    Run(kNcGotoNextClPoint);
    EXPECT_FALSE(ncEngine.running);
    stops.push_back(ncEngine.currentTool != nullptr ? ncEngine.currentMotion->clId : -1);
  }
  EXPECT_EQ(stops, (std::vector<std::int32_t>{2, 3, 4, -1}));
}

TEST_F(RunControl, NextToolStopsAtTheLastRecordOfTheTool) {
  LoadAndEnter({"2 GOTO/20,15,8", "3 GOTO/30,15,8", "LOADTL/2", "CUTTER/4", "4 GOTO/10,10,40",
                "5 GOTO/10,10,8"});
  ClTool* first = ncEngine.toolpath;
  Run(kNcGotoNextTool);
  EXPECT_FALSE(ncEngine.running);
  EXPECT_EQ(ncEngine.currentTool, first);
  EXPECT_EQ(ncEngine.currentMotion->clId, 3);
  Run(kNcGotoNextTool);
  EXPECT_EQ(ncEngine.currentTool, first->next);
  EXPECT_EQ(ncEngine.currentMotion->clId, 5);
}

TEST_F(RunControl, NextErrorStopsAfterTheMotionThatRaisedOne) {
  LoadAndEnter({"2 GOTO/20,15,12", "RAPID", "3 GOTO/20,15,8", "4 GOTO/30,15,8", "RAPID",
                "5 GOTO/30,15,6"});
  Run(kNcGotoNextError);
  EXPECT_FALSE(ncEngine.running);
  EXPECT_EQ(ncEngine.currentMotion->clId, 3);
  EXPECT_EQ(LogLinesStarting("Error:"), std::vector<std::string>{"Error: Rapid material cut from CLID 2 to 3"});
  Run(kNcGotoNextError);
  EXPECT_EQ(ncEngine.currentMotion->clId, 5);
  EXPECT_EQ(LogLinesStarting("Error:").size(), 2u);
}

TEST_F(RunControl, AnAxisChangeWithMultiAxisOffIsSkippedWithAWarning) {
  LoadAndEnter({"2 GOTO/20,15,12", "3 GOTO/20,15,12,0,1,0", "4 GOTO/30,15,12,0,1,0", "5 GOTO/30,15,40,0,0,1"});
  EXPECT_TRUE(ncEngine.multiAxis);  // the read saw the axis change
  ncEngine.multiAxis = 0;
  ncEngine.settings.Beep = 1;
  Run();
  const std::vector<std::string> status = host.Texts("status");
  EXPECT_EQ(std::count(status.begin(), status.end(), "Skipping to new tool orientation at CL ID 3"), 1);
  EXPECT_EQ(std::count(status.begin(), status.end(), "Skipping to new tool orientation at CL ID 5"), 1);
  EXPECT_GE(host.Count("beep"), 2);
  EXPECT_TRUE(ncEngine.runFinished);
}

TEST_F(RunControl, AnEmptyToolpathEndsTheRunAtOnce) {
  Load({"BOX/20,15,5,40,30,10"});
  NcSimMode();
  EXPECT_EQ(ncEngine.currentTool, nullptr);
  StartSimulationRun();
  EXPECT_TRUE(SimulateMotion());
  EXPECT_FALSE(ncEngine.running);
  EXPECT_TRUE(ncEngine.runFinished);
}

// An error seen in one sub-step of a split motion is not reported; seen in
// two or more it is reported once, when the run of sub-steps ends.
TEST_F(RunControl, SplitMotionErrorsAreReportedOncePerRun) {
  ClMotion start{}, end{};
  start.clId = 7;
  end.clId = 8;
  const std::vector<std::vector<int>> subSteps = {{kNcErrorRapidCut}, {}, {kNcErrorHolderHit},
                                                  {kNcErrorHolderHit}, {kNcErrorHolderHit}, {}, {}};
  for (const std::vector<int>& raised : subSteps) {
    for (int kind : raised) CutErrorFlag(kind) = 1;
    TrackCutErrors(&start, &end);
  }
  EXPECT_EQ(LogLinesStarting("Error:"), std::vector<std::string>{"Error: Holder collision from CLID 7 to 8"});
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind) {
    EXPECT_EQ(CutErrorFlag(kind), 0);
    EXPECT_EQ(ncEngine.errRunCount[kind], 0);
  }
}

TEST_F(RunControl, TheCutColourWrapsFromTenToOne) {
  LoadAndEnter({"2 GOTO/20,15,8", "LOADTL/2", "CUTTER/4", "3 GOTO/10,10,40"});
  ncEngine.changeColorWithTool = 1;
  ncEngine.cutColorIndex = 10;
  Run();
  EXPECT_EQ(ncEngine.cutColorIndex, 1);
  for (int n = 0; n < 4; ++n) NextToolColor(false);
  EXPECT_EQ(ncEngine.cutColorIndex, 5);
}

// At the wrap the old cuts may take the colour then current, so the ten
// colours can be used again.
TEST_F(RunControl, TheWrapRecoloursOldCutsWhenAsked) {
  LoadAndEnter({"2 GOTO/20,15,8"});
  SetCutColorIndex(3);
  Run();
  auto slots = [&] {
    std::vector<int> found;
    for (Dexblock* cell : top->cells)
      for (Dexblock* s = cell; s != nullptr; s = s->next) {
        const int slot = s->nearCode >> CurrentColorMap.slotShift;
        if (slot >= 4 && slot <= 13 && std::find(found.begin(), found.end(), slot) == found.end())
          found.push_back(slot);
      }
    return found;
  };
  EXPECT_EQ(slots(), std::vector<int>{CurrentColorMap.cutColorSlots[3]});
  SetCutColorIndex(10);
  ncEngine.redrawOnColorWrap = 1;
  NextToolColor(true);
  EXPECT_EQ(slots(), std::vector<int>{CurrentColorMap.cutColorSlots[10]});
  EXPECT_EQ(ncEngine.cutColorIndex, 1);
}

TEST_F(RunControl, ABatchRunGoesToTheEndAndOnlyItsStopEndsIt) {
  LoadAndEnter({"2 GOTO/20,15,8", "3 GOTO/30,15,8"});
  ncEngine.runState = kNcRunBatchPrepared;
  ncEngine.gotoTarget = kNcGotoNextClPoint;
  StartSimulationRun();
  EXPECT_EQ(ncEngine.runState, kNcRunBatch);
  EXPECT_EQ(ncEngine.runTarget, kNcGotoEnd);
  StopSimulationRun();
  EXPECT_TRUE(ncEngine.running);
  // Without a further batch entry the batch ends with the program.
  int calls = 0;
  while (!SimulateMotion() && ncEngine.running && ++calls < 100) {
  }
  EXPECT_EQ(ncEngine.runState, kNcRunOrdinary);
  EXPECT_FALSE(ncEngine.running);
}

// The rapid colour ramp for rapid and over-fast moves; feed moves keep the
// normal one.
TEST_F(RunControl, TheToolTakesTheRapidRampForRapidAndOverFastMoves) {
  struct Case {
    std::uint16_t rapid;
    float feed;
    std::uint8_t secondRamp;
  };
  ncEngine.settings.toolMaxFeed = 1000.0f;
  for (const Case& c : {Case{0, 20.0f, 0}, Case{1, 20.0f, 1}, Case{0, 1000.0f, 0}, Case{0, 1001.0f, 1},
                        Case{0, 0.0f, 0}}) {
    ClMotionAttr attr{};
    attr.rapid = c.rapid;
    attr.feedRate = c.feed;
    ClMotion record{};
    record.attr = &attr;
    SetToolDisplayColor(&record);
    EXPECT_EQ(ncEngine.secondRamp, c.secondRamp) << c.rapid << " " << c.feed;
  }
  SetToolDisplayColor(nullptr);
  EXPECT_EQ(ncEngine.secondRamp, 0);
}

// A table rotation between two motions turns the views before the next
// motion is cut: a slot cut along x after a quarter turn about z runs
// along y in the image.
TEST_F(RunControl, ATableRotationTurnsTheViewsBeforeTheNextMotion) {
  LoadAndEnter({"2 GOTO/20,15,8", "ROTABL/ATANGL,90,CAXIS", "3 GOTO/20,15,8", "4 GOTO/20,5,8"});
  Run();
  EXPECT_FLOAT_EQ(ncEngine.tableAngleZ, 90.0f);
  EXPECT_EQ(ncEngine.tableAxis, 'z');
  EXPECT_NEAR(top->imageTransform[0], 0.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(top->imageTransform[1]), kScale, 1e-5f);
}

}  // namespace

namespace {

// A motion that turns the tool axis has nothing to sweep without a view:
// it is finished at once and the run reaches the end.
TEST_F(RunControl, AMultiAxisProgramWithoutViewsRunsToTheEnd) {
  LoadAndEnter({"2 GOTO/20,15,12", "3 GOTO/25,15,12,0.3,0,1", "4 GOTO/30,15,12,0,0,1"});
  ASSERT_TRUE(ncEngine.multiAxis);
  ncEngine.viewList = nullptr;
  EXPECT_LT(Run(), 20);
  EXPECT_TRUE(ncEngine.runFinished);
}

class Coincidence : public RunTest {};

// A table rotation on the end record turns the end point about the
// record's own axis letter before it is compared; a motion that turns the
// tool axis switches multi-axis cutting on, a rotation does not.
TEST_F(Coincidence, MarksUseTheRecordsRotationAxis) {
  Load({"CUTTER/8", "1 GOTO/10,0,5", "ROTABL/ATANGL,90,CAXIS", "2 GOTO/0,-10,5", "3 GOTO/0,-10,5",
        "4 GOTO/0,-10,5,0,1,0", "5 GOTO/0,-10,9,0,1,0"});
  std::vector<std::pair<int, int>> marks;
  for (const ClMotion* m = ncEngine.toolpath->firstMotion; m != nullptr; m = m->next)
    marks.emplace_back(m->samePoint, m->sameAxis);
  EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_TRUE(ncEngine.multiAxis);

  InitReaderTables();
  Load({"CUTTER/8", "1 GOTO/10,0,5", "ROTABL/ATANGL,90,AAXIS", "2 GOTO/10,0,5,0,1,0"});
  EXPECT_FALSE(ncEngine.multiAxis);
}

// The move-by-move check of run-time reading marks the start record the
// same way and tells when the move needs multi-axis cutting.
TEST_F(Coincidence, TestMoveUnchangedMarksOneMove) {
  ClMotion start{}, end{};
  start.axis[2] = end.axis[2] = 1.0f;
  start.tip[0] = end.tip[0] = 3.0f;
  end.samePoint = end.sameAxis = 1;
  EXPECT_FALSE(TestMoveUnchanged(&start, &end));
  EXPECT_TRUE(start.samePoint && start.sameAxis);
  EXPECT_FALSE(end.samePoint || end.sameAxis);
  end.axis[2] = 0.0f;
  end.axis[0] = 1.0f;
  EXPECT_TRUE(TestMoveUnchanged(&start, &end));
  EXPECT_FALSE(start.sameAxis);
  EXPECT_FALSE(TestMoveUnchanged(nullptr, &end));
}

// A turning program drawn in the XY plane is moved into the turning plane
// (x, y) -> (y, 0, x) with the stock; the decision is taken once, so a
// second pass over records read later moves only those.
TEST_F(Coincidence, ATurningSetUpInTheXyPlaneIsAlignedOnce) {
  AddBox(kNcSolidStock, 0, 0, 0, 1, 2, 3);
  auto* tool = static_cast<ClTool*>(std::calloc(1, sizeof(ClTool)));
  tool->turningInsert = 1;
  ncEngine.toolpath = tool;
  auto motion = [](float x, float y, float z) {
    auto* m = NcNewMotion();
    m->tip[0] = x, m->tip[1] = y, m->tip[2] = z;
    m->axis[2] = 1.0f;
    return m;
  };
  tool->firstMotion = motion(1, 2, 0);
  AlignTurningSetup();
  const ClMotion* first = tool->firstMotion;
  EXPECT_EQ((std::vector<float>{first->tip[0], first->tip[1], first->tip[2]}), (std::vector<float>{2, 0, 1}));
  EXPECT_EQ((std::vector<float>{first->axis[0], first->axis[1], first->axis[2]}), (std::vector<float>{0, 1, 0}));
  tool->firstMotion->next = motion(5, 6, 0);
  AlignTurningSetup();
  const ClMotion* second = first->next;
  EXPECT_EQ((std::vector<float>{first->tip[0], first->tip[1], first->tip[2]}), (std::vector<float>{2, 0, 1}));
  EXPECT_EQ((std::vector<float>{second->tip[0], second->tip[1], second->tip[2]}), (std::vector<float>{6, 0, 5}));
  // The stock was cycled (x, y, z) -> (y, z, x) once: its extent is 2 x 3 x 1.
  float max[3] = {-1e9f, -1e9f, -1e9f};
  for (SolidFace* f = ncEngine.solids->solid; f != nullptr; f = f->next)
    ForEachEdgeUse(f, [&](SolidEdgeUse* use) {
      for (int i = 0; i < 3; ++i) max[i] = std::max(max[i], use->vertex->point[i]);
    });
  EXPECT_EQ((std::vector<float>{max[0], max[1], max[2]}), (std::vector<float>{2, 3, 1}));
}

// A turning program whose y values are all zero stays as it is.
TEST_F(Coincidence, ATurningProgramOnTheAxisIsLeftAsItIs) {
  auto* tool = static_cast<ClTool*>(std::calloc(1, sizeof(ClTool)));
  tool->turningInsert = 1;
  ncEngine.toolpath = tool;
  tool->firstMotion = NcNewMotion();
  tool->firstMotion->tip[0] = 4.0f;
  tool->firstMotion->tip[2] = 7.0f;
  AlignTurningSetup();
  EXPECT_EQ(tool->firstMotion->tip[0], 4.0f);
  EXPECT_EQ(tool->firstMotion->tip[2], 7.0f);
}

// Entering simulation mode measures the stock: one box by its formula;
// two stocks stacked up, by the grid.
TEST_F(RunControl, SimulationModeMeasuresTheInitialStockVolume) {
  const struct {
    std::vector<std::string> program;
    double volume, tolerance;
  } cases[] = {
      {{"BOX/20,15,5,40,30,10"}, 12000, 0},
      {{"BOX/20,15,5,40,30,10", "BOX/20,15,15,40,30,10"}, 24000, 0.05 * 24000},
  };
  for (const auto& c : cases) {
    FreeSolidsList();
    Load(c.program);
    NcSimMode();
    EXPECT_NEAR(top->initialStockVolume, c.volume, c.tolerance) << c.program.size();
    const std::vector<std::string> status = host.Texts("status");
    EXPECT_EQ(std::count(status.begin(), status.end(), "Measuring stock volume..."), 1);
    host.calls.clear();
  }
}

}  // namespace
