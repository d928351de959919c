// The machine road in the window, as the README walks it: the mill loaded,
// a job opened with its tools put on the machine, Update setup, Simulate,
// Start, and again; and the orders of opening programs, machines and jobs
// that went wrong before.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/log_text_view.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "engine/dexblock.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "foundation/session_logs.h"
#include "gcode/gcode_emulator.h"
#include "graphics/graphics_context.h"
#include "machine/dialogs/machine_tool_list_dlg.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "platform/dialog.h"
#include "platform/dialog_script.h"
#include "platform/status_panes.h"
#include "verify/run/cl_line_source.h"

namespace {

// The mill's pocket job of the examples with the program's tools mounted:
// slot 1 the half-inch end mill, slot 2 the quarter-inch ball.
class MachineRoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The machine session finds its tool libraries in tools/ where it starts.
    for (const char* folder : {"mill", "tools"})
      std::filesystem::copy(std::string(KOLBRANE_EXAMPLES_DIR) + "/" + folder, directory.File(folder),
                            std::filesystem::copy_options::recursive);
    SetDialogHandler([this](DialogDriver& user) {
      dialogs.push_back(user.Caption());
      if (user.Caption() == "Tool List") MountTools(user);
      if (!user.Ended()) user.Click(kDlgOk);
    });
  }
  void TearDown() override {
    SetDialogHandler({});
    ncEngine.engineMode = kNcModeSetup;
    ShellTest::TearDown();
  }

  // The tool list's slots from the first take the assemblies named.
  void MountTools(DialogDriver& user) {
    const std::vector<std::string> assemblies = user.Items(MachineToolListDlg::kLibraryList);
    for (int slot = 0; slot < static_cast<int>(toolsToMount.size()); ++slot) {
      const auto found = std::find(assemblies.begin(), assemblies.end(), toolsToMount[slot]);
      ASSERT_NE(found, assemblies.end()) << toolsToMount[slot];
      user.Select(MachineToolListDlg::kSlotList, slot);
      user.Select(MachineToolListDlg::kLibraryList, static_cast<int>(found - assemblies.begin()));
      user.Click(MachineToolListDlg::kAdd);
    }
  }

  bool Execute(int command) { return Frame().Commands().Execute(command); }
  // The README's mill road with every collision pair ticked, run once, then
  // Machine > Error report...
  void ReportPocketJobWithEveryPairTicked() {
    ASSERT_TRUE(Start({"-NOBARS"}));
    ASSERT_TRUE(LoadMill());
    std::fill(std::begin(CurrentSetup->options.pairFlags), std::end(CurrentSetup->options.pairFlags), 1);
    ASSERT_TRUE(Open(directory.File("mill/pocket.job")));
    ASSERT_TRUE(Execute(kCmdUpdateSetup));
    Run();
    ASSERT_TRUE(Execute(kCmdErrorReport));
  }
  bool LoadMill() { return Frame().LoadMachineFile(directory.File("mill/mill.mdl")) != nullptr; }
  // Opens a job or program; a job on the machine answers Yes to loading
  // its tools.
  bool Open(const std::string& path) { return application->OpenDocumentFile(path) != nullptr; }
  // Simulate, Start, and back to Setup; the primary view's grid checksum
  // of the run's end. The run, read as it goes, ends complete.
  std::uint64_t Run() {
    EXPECT_TRUE(Execute(kCmdSimulateMode));
    EXPECT_TRUE(Execute(kCmdStart));
    EXPECT_EQ(ncEngine.runFinished, 1);
    EXPECT_EQ(Frame().StatusBar().PaneText(2), "100% complete");
    const std::uint64_t checksum = GridChecksum();
    EXPECT_TRUE(Execute(kCmdSetupMode));
    return checksum;
  }
  // FNV-1a over the depths of every segment of the primary view's grid:
  // the part's shape (the cut colours go on from the run before).
  static std::uint64_t GridChecksum() {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](double value) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
      for (std::size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const ViewGraphicsContext* view = ncEngine.viewList;
    for (std::size_t cell = 0; cell < view->cells.size(); ++cell)
      for (const Dexblock* s = view->cells[cell]; s != nullptr; s = s->next)
        for (const double value : {double(cell), double(s->nearDepth), double(s->farDepth)})
          mix(value);
    return hash;
  }
  // The diameters of the tools the verifier was given, in order.
  static std::vector<float> ToolDiameters() {
    std::vector<float> diameters;
    for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
      diameters.push_back(tool->cutter != nullptr ? tool->cutter->D2 : 0.0f);
    return diameters;
  }
  static int CountSolids(std::int32_t type) {
    int count = 0;
    for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) count += node->solidType == type;
    return count;
  }
  std::string MachineErrors() {
    CloseErrorLogFile();
    return ReadWholeFile(ErrorLog.GetName().CharAt(0));
  }
  std::string WriteText(const std::string& name, const std::string& text) {
    directory.Write(name, ToBytes(text));
    return directory.File(name);
  }

  std::vector<std::string> dialogs;
  std::vector<std::string> toolsToMount{"EM500_CAT40", "BALL250_CAT40"};
};

// The lines the verifier reads from the run, kept as it reads them.
struct ReadLines : ClLineSource {
  bool NextLine(std::string& line) override {
    if (!ProgramRunner()->LineSource().NextLine(line)) return false;
    lines.push_back(line);
    return true;
  }
  std::vector<std::string> lines;
};

// The job opened on the machine writes the CL file beside it and the
// emulator's log, as the verifier's road does: the file holds the lines
// the run hands the verifier, with the job's cutters, not those an open of
// the program alone wrote before.
TEST_F(MachineRoadTest, TheJobOnTheMachineWritesTheClFileItsRunReads) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(Open(directory.File("mill/pocket.nc")));
  const std::string alone = directory.Read("mill/pocket.cl");
  ASSERT_TRUE(LoadMill());
  std::filesystem::remove(kConversionLogName);
  ASSERT_TRUE(Open(directory.File("mill/pocket.job")));
  EXPECT_TRUE(std::filesystem::exists(kConversionLogName));
  const std::string written = directory.Read("mill/pocket.cl");
  EXPECT_NE(written, alone);
  ReadLines read;
  SetClLineSource(&read);
  Run();
  SetClLineSource(&ProgramRunner()->LineSource());
  // The FINI that closes the file is the file's: the run ends with the
  // program's lines.
  std::vector<std::string> fileLines;
  std::istringstream text(written);
  for (std::string line; std::getline(text, line);) fileLines.push_back(line);
  ASSERT_FALSE(fileLines.empty());
  EXPECT_EQ(fileLines.back(), "170 FINI ");
  fileLines.pop_back();
  EXPECT_EQ(read.lines, fileLines);
}

// The README's road, twice in a row: both runs cut the same part with the
// job's two tools, and each ends as a plain run does.
TEST_F(MachineRoadTest, ARunAgainOnTheMachineKeepsTheJobsTools) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  ASSERT_TRUE(Open(directory.File("mill/pocket.job")));
  EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "Tool List"), dialogs.end());
  ASSERT_TRUE(Execute(kCmdUpdateSetup));
  const std::uint64_t first = Run();
  const std::string firstLog = Log();
  const std::uint64_t second = Run();
  EXPECT_EQ(second, first);
  EXPECT_EQ(ncEngine.defaultToolMark, 0) << "no default tool was made";
  ASSERT_FALSE(ToolDiameters().empty());
  EXPECT_FLOAT_EQ(ToolDiameters().back(), 0.25f) << "the run ends with the job's second tool";
  const std::string log = Log();
  EXPECT_EQ(log.find("Skipping"), std::string::npos) << log;
  EXPECT_NE(firstLog.find("End of simulation file"), std::string::npos) << firstLog;
  EXPECT_NE(log.find("End of simulation file", firstLog.size()), std::string::npos) << log;
}

}  // namespace

namespace {

// A small inch program of its own: a box stock beside the mill's vise and
// one cut across it.
constexpr const char* kAptProgram =
    "PARTNO OTHER PROGRAM\nUNITS/INCHES\nBOX/0,0,-11,8,6,2\nCUTTER/0.5\nRAPID\nGOTO/-3,0,-9\n"
    "GOTO/-3,0,-10.5\nGOTO/3,0,-10.5\nGOTO/3,0,-9\nFINI\n";

// A 3-axis APT program opened first turns Options > Multi-Axis off; the
// job opened on the machine after it still cuts every motion, with its own
// tools.
TEST_F(MachineRoadTest, AnAptProgramThenTheMachineThenTheJobCutsThePart) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(Open(WriteText("other.apt", kAptProgram)));
  EXPECT_EQ(ncEngine.multiAxis, 0);
  ASSERT_TRUE(LoadMill());
  ASSERT_TRUE(Open(directory.File("mill/pocket.job")));
  ASSERT_TRUE(Execute(kCmdUpdateSetup));
  ASSERT_TRUE(Execute(kCmdSimulateMode));
  const std::uint64_t uncut = GridChecksum();
  ASSERT_TRUE(Execute(kCmdStart));
  EXPECT_NE(GridChecksum(), uncut) << "the pocket is cut";
  EXPECT_EQ(ncEngine.defaultToolMark, 0);
  ASSERT_FALSE(ToolDiameters().empty());
  EXPECT_FLOAT_EQ(ToolDiameters().back(), 0.25f);
  EXPECT_NE(Log().find("End of simulation file"), std::string::npos);
}

// Opening a job with the machine loaded replaces the solids of the program
// before by the job's block and vise.
TEST_F(MachineRoadTest, AJobAfterAProgramOnTheMachineHasOnlyTheJobsSolids) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  ASSERT_TRUE(Open(WriteText("other.apt", kAptProgram)));
  ASSERT_EQ(CountSolids(kNcSolidStock), 1);
  ASSERT_TRUE(Open(directory.File("mill/pocket.job")));
  EXPECT_EQ(CountSolids(kNcSolidStock), 1);
  EXPECT_EQ(CountSolids(kNcSolidFixture), 3);
}

// The open dialog's Runtime choice reads the program a motion ahead of the
// cut, whatever the profile says; Pre-Read reads it whole.
TEST_F(MachineRoadTest, TheOpenDialogsRuntimeChoiceReadsAtRunTime) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_EQ(ncEngine.settings.RunTimeRead, 0);
  const std::string program = WriteText("other.apt", kAptProgram);
  AnswerFileDialogs(program, 1);
  Frame().ExecuteCommand(kCmdFileOpen);
  EXPECT_EQ(ncEngine.runTimeRead, 1);
  EXPECT_NE(ncEngine.inputFile, nullptr) << "the file stays open to be read as the run goes";
  const std::uint64_t runTime = Run();
  EXPECT_NE(Log().find("End of simulation file"), std::string::npos);

  AnswerFileDialogs(program, 0);
  Frame().ExecuteCommand(kCmdFileOpen);
  EXPECT_EQ(ncEngine.runTimeRead, 0);
  EXPECT_EQ(ncEngine.inputFile, nullptr) << "read whole when opened";
  EXPECT_EQ(Run(), runTime);
}

// A 4-axis job converts with its machine file's kinematics: one that
// cannot be read refuses the job, on the verifier's road and on the
// machine's, with the file and the reason, before anything is asked.
TEST_F(MachineRoadTest, AFourAxisJobWhoseMachineFileCannotBeReadIsRefused) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string job = WriteText("lost.job", "Gcodefile\t" + directory.File("mill/pocket.nc") +
                                                    "\nMachineFile\tmissing.mdl\nNumberOfAxes\t4\n");
  for (const bool onTheMill : {false, true}) {
    if (onTheMill) {
      ASSERT_TRUE(LoadMill());
    }
    boxes.shown.clear();
    EXPECT_FALSE(Open(job)) << onTheMill;
    ASSERT_EQ(boxes.shown.size(), 1u) << onTheMill;
    // A relative name is the job's folder's.
    EXPECT_EQ(boxes.shown[0].text, "Error: Unable to read machine file: " + directory.File("missing.mdl") +
                                       ": No such file or directory\n Process aborted");
    EXPECT_EQ(Document().InputKind(), kInputNone);
    EXPECT_FALSE(std::filesystem::exists(directory.File("lost.cl")));
  }
}

}  // namespace

namespace {

// Every pair ticked: a program whose tools stay above the block cuts
// nothing and touches nothing, so nothing is reported.
TEST_F(MachineRoadTest, EveryPairTickedAProgramClearOfThePartReportsNothing) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  std::fill(std::begin(CurrentSetup->options.pairFlags), std::end(CurrentSetup->options.pairFlags), 1);
  // The pocket one inch higher: the tips pass 0.8 above the block.
  WriteText("mill/clear.nc",
            "%\nN10 G20 G90 G17 G40 G80\nN20 T1 M6\nN30 S2400 M3\nN40 G0 X-1. Y-.75 Z-4.\nN50 G1 Z-4.45 F10.\n"
            "N60 X1. F20.\nN70 Y.75\nN80 X-1.\nN90 Y-.75\nN100 G0 Z-4.\nN110 T2 M6\nN120 S6000 M3\n"
            "N130 G0 X-.75 Y0 Z-3.5\nN140 G1 Z-3.95 F8.\nN150 X.75 F15.\nN160 G0 Z-3.5\nN170 M30\n%\n");
  std::string job = directory.Read("mill/pocket.job");
  job.replace(job.find("\tpocket.nc"), 10, "\tclear.nc");
  ASSERT_TRUE(Open(WriteText("mill/clear.job", job)));
  ASSERT_TRUE(Execute(kCmdUpdateSetup));
  Run();
  EXPECT_EQ(MachineErrors().find("collide"), std::string::npos) << MachineErrors();
}

// Every pair ticked, no tool mounted: the nose lowered beside the block
// into the vise's fixed jaw is reported once, as that pair at its CL ID,
// and the report is shown in the status bar when it happens.
TEST_F(MachineRoadTest, TheNoseLoweredIntoTheViseIsReportedAsThatPairAtItsBlock) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  std::fill(std::begin(CurrentSetup->options.pairFlags), std::end(CurrentSetup->options.pairFlags), 1);
  WriteText("mill/jaw.nc", "%\nN10 G20 G90 G17\nN20 G0 X0 Y3.5 Z-8.\nN30 G1 Z-10.5 F10.\nN40 G0 Z-8.\nN50 M30\n%\n");
  std::string job = directory.Read("mill/pocket.job");
  job.replace(job.find("\tpocket.nc"), 10, "\tjaw.nc");
  boxes.answers = {kIdNo};  // no tools loaded
  ASSERT_TRUE(Open(WriteText("mill/jaw.job", job)));
  ASSERT_TRUE(Execute(kCmdUpdateSetup));
  ASSERT_TRUE(Execute(kCmdSimulateMode));
  // Motion by motion until the machine reports.
  ncEngine.gotoTarget = kNcGotoNextClPoint;
  const std::string report = "The following components collide: Nose  BoxStock_3  at CLID 30";
  std::string shown;
  for (int step = 0; step < 20 && !ncEngine.runFinished && shown.empty(); ++step) {
    ASSERT_TRUE(Execute(kCmdStart));
    if (Frame().StatusBar().PaneText(0) == report) shown = report;
  }
  EXPECT_EQ(shown, report);
  ncEngine.gotoTarget = kNcGotoEnd;
  ASSERT_TRUE(Execute(kCmdStart));
  // Below the Z travel too, which is reported on a line of its own.
  std::string lines;
  const std::string log = MachineErrors();
  for (std::size_t at = log.find("\tThe following"); at != std::string::npos; at = log.find("\tThe following", at + 1))
    lines += log.substr(at, log.find('\n', at) + 1 - at);
  EXPECT_EQ(lines, "\t" + report + "\n");
}

}  // namespace

namespace {

// Every pair ticked, each assembly of the mill's tool library in its slot:
// each tool, put on at a tool change after the head has moved, cuts 0.2
// into the block's top and its cutter is reported against the block at
// the CL ID of its plunge.
TEST_F(MachineRoadTest, EveryToolOfTheLibraryCuttingTheBlockIsReportedAtItsPlunge) {
  toolsToMount = {"EM500_CAT40", "BALL250_CAT40", "EM12MM_CAT40"};
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  std::fill(std::begin(CurrentSetup->options.pairFlags), std::end(CurrentSetup->options.pairFlags), 1);
  // The nose 4.5, 5 and 5.5 (the set lengths) above -9.95.
  WriteText("mill/library.nc",
            "%\nN10 G20 G90 G17 G40 G80\nN20 G0 Z-3.\nN30 T1 M6\nN40 G0 X-1. Y-.75 Z-5.\nN50 G1 Z-5.45 F10.\n"
            "N60 G0 Z0.\nN70 T2 M6\nN80 G0 X-.75 Y0 Z-4.5\nN90 G1 Z-4.95 F8.\nN100 G0 Z0.\nN110 T3 M6\n"
            "N120 G0 X.75 Y0 Z-4.\nN130 G1 Z-4.45 F8.\nN140 G0 Z-3.\nN150 M30\n%\n");
  std::string job = directory.Read("mill/pocket.job");
  job.replace(job.find("\tpocket.nc"), 10, "\tlibrary.nc");
  job.insert(job.find("UseM06"), "Tool Mill Apt7\t3\t0.472441 0.039370 0 0 0 0 1.181102 5.500000 CAT40\n");
  ASSERT_TRUE(Open(WriteText("mill/library.job", job)));
  ASSERT_TRUE(Execute(kCmdUpdateSetup));
  Run();
  const std::string log = MachineErrors();
  const struct {
    const char* cutter;
    int plunge;
  } cuts[] = {{"EM500Cutter", 50}, {"BALL250Cutter", 90}, {"EM12MMCutter", 130}};
  for (const auto& cut : cuts) {
    // The cutter's first report.
    const std::size_t at = log.find(std::string("collide: ") + cut.cutter);
    ASSERT_NE(at, std::string::npos) << cut.cutter << "\n" << log;
    EXPECT_EQ(log.substr(at, log.find('\n', at) - at),
              std::string("collide: ") + cut.cutter + "  BoxStock_1  at CLID " + std::to_string(cut.plunge))
        << log;
  }
}

}  // namespace

namespace {

// Every pair ticked, the README's road run again after Machine > Error
// report... has shown the first run's reports: the second run's
// collisions are reported too.
TEST_F(MachineRoadTest, ARunAfterTheErrorReportWasShownReportsItsCollisions) {
  ASSERT_NO_FATAL_FAILURE(ReportPocketJobWithEveryPairTicked());
  // Read as it stands, the log left as the command left it.
  const std::string first = ReadWholeFile(ErrorLog.GetName().CharAt(0));
  const std::size_t reports = first.find("\tThe following");
  ASSERT_NE(reports, std::string::npos) << first;
  Run();
  const std::string second = MachineErrors();
  const std::size_t again = second.find("\tThe following");
  ASSERT_NE(again, std::string::npos) << second;
  EXPECT_EQ(second.substr(again), first.substr(reports));
}

}  // namespace

namespace {

// Machine > Error report... shows the reports where they can be read: the
// log window, minimised when the machine's window was laid out, comes up
// restored and on top, as wide as its longest line, CL ID and all, within
// the main window.
TEST_F(MachineRoadTest, TheErrorReportComesUpRestoredWithItsLinesWhole) {
  ASSERT_NO_FATAL_FAILURE(ReportPocketJobWithEveryPairTicked());
  ASSERT_NE(Frame().LogDocument(), nullptr);
  auto* report = dynamic_cast<CTextView*>(Frame().LogDocument()->Views().front());
  ASSERT_NE(report, nullptr);
  PlatformChildFrame* window = report->Frame();
  Frame().LayoutSimulationWindows();  // as Machine > Load leaves it
  ASSERT_TRUE(window->IsIconic());
  Run();

  ASSERT_TRUE(Execute(kCmdErrorReport));
  ASSERT_EQ(report->Frame(), window);
  EXPECT_FALSE(window->IsIconic());
  EXPECT_EQ(Frame().ActiveChildFrame(), window);
  EXPECT_NE(report->Text().find("BoxStock_1  at CLID 150"), std::string::npos) << report->Text();
  ProcessEventsUntil([] { return false; }, 100);
  EXPECT_EQ(report->Edit()->horizontalScrollBar()->maximum(), 0) << "a line is cut off at " << window->WindowWidth();
  EXPECT_GE(window->X(), 0);
  EXPECT_LE(window->X() + window->WindowWidth(), Frame().ClientWidth());
}

}  // namespace

namespace {

int CountLines(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every pair ticked, the README's road run twice: Machine > Error report...
// shows the second run, under its own start time, with as many reports as
// its end counted; the first run's are gone with it.
TEST_F(MachineRoadTest, TheErrorReportShowsTheRunThatJustEnded) {
  ASSERT_NO_FATAL_FAILURE(ReportPocketJobWithEveryPairTicked());
  ASSERT_TRUE(Execute(kCmdSimulateMode));
  ASSERT_TRUE(Execute(kCmdStart));
  ASSERT_EQ(ncEngine.runFinished, 1);
  const MachineDriver& driver = *ProgramRunner()->Driver();
  ASSERT_GT(driver.CollisionReports(), 0);
  ASSERT_TRUE(Execute(kCmdErrorReport));
  auto* report = dynamic_cast<CTextView*>(Frame().LogDocument()->Views().front());
  ASSERT_NE(report, nullptr);
  const std::string text = report->Text();
  EXPECT_EQ(CountLines(text, "Start Time: "), 1) << text;
  EXPECT_EQ(CountLines(text, "\tThe following components collide: "), driver.CollisionReports()) << text;
  EXPECT_EQ(CountLines(text, "travel limit."), driver.TravelLimitReports()) << text;
}

// Every pair ticked: the end of a machine run says how many collisions and
// travel-limit reports the machine wrote to its error log, run after run,
// and where to read them; after what the verifier says of a run that cut
// nothing (the jaw's plunge beside the block).
TEST_F(MachineRoadTest, AMachineRunEndsSayingHowManyReportsTheMachineWrote) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_TRUE(LoadMill());
  std::fill(std::begin(CurrentSetup->options.pairFlags), std::end(CurrentSetup->options.pairFlags), 1);
  // The nose lowered beside the block into the vise and below the Z travel.
  WriteText("mill/jaw.nc", "%\nN10 G20 G90 G17\nN20 G0 X0 Y3.5 Z-8.\nN30 G1 Z-10.5 F10.\nN40 G0 Z-8.\nN50 M30\n%\n");
  std::string jaw = directory.Read("mill/pocket.job");
  jaw.replace(jaw.find("\tpocket.nc"), 10, "\tjaw.nc");
  WriteText("mill/jaw.job", jaw);
  const struct {
    const char* job;
    bool mountTools;
    int runs;
    const char* end;
  } jobs[] = {{"mill/pocket.job", true, 2, "End of simulation file: "},
              {"mill/jaw.job", false, 1,
               "End of simulation file: nothing was cut (check the work offset, tool lengths, units and stock); "}};
  std::string seen;
  for (const auto& job : jobs) {
    boxes.answers = {job.mountTools ? kIdYes : kIdNo};
    ASSERT_TRUE(Open(directory.File(job.job)));
    ASSERT_TRUE(Execute(kCmdUpdateSetup));
    for (int run = 0; run < job.runs; ++run) {
      ASSERT_TRUE(Execute(kCmdSimulateMode));
      ASSERT_TRUE(Execute(kCmdStart));
      ASSERT_EQ(ncEngine.runFinished, 1);
      const std::string said = Frame().StatusBar().PaneText(0);
      // Read as it stands, then open again for the run's later reports.
      const std::string reports = MachineErrors();
      OpenErrorLogFile("a+");
      seen = reports;
      const int collisions = CountLines(reports, "\tThe following components collide: ");
      const int limits = CountLines(reports, "travel limit.");
      ASSERT_GT(collisions, 0) << job.job << reports;
      std::string found = std::to_string(collisions) + " machine collision" + (collisions == 1 ? "" : "s");
      if (limits > 0) found += " and " + std::to_string(limits) + " travel-limit report" + (limits == 1 ? "" : "s");
      EXPECT_EQ(said, job.end + found + " found (Machine > Error report...)") << job.job << run;
      ASSERT_TRUE(Execute(kCmdSetupMode));
    }
  }
  EXPECT_NE(seen.find("travel limit."), std::string::npos) << "the jaw's plunge passes the Z travel";
}

}  // namespace
