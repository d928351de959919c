#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/log_text_view.h"
#include "app/machine_document.h"
#include "app/machine_view.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/dialogs/axis_control_panel.h"
#include "machine/dialogs/machine_zero_dlg.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "machine/simulator_session.h"
#include "machine/tool_libraries.h"
#include "platform/dialog.h"
#include "platform/dialog_script.h"

namespace {

class MachineCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetDialogHandler([this](DialogDriver& user) {
      dialogs.push_back(user.Caption());
      if (script) script(user);
      if (!user.Ended()) user.Click(kDlgOk);
    });
  }
  void TearDown() override {
    SetDialogHandler({});
    ncEngine.engineMode = kNcModeSetup;
    ShellTest::TearDown();
  }
  NcMachineDoc* OpenMill() {
    std::filesystem::copy(KOLBRANE_EXAMPLES_DIR "/mill", directory.File("mill"),
                          std::filesystem::copy_options::recursive);
    return Frame().LoadMachineFile(directory.File("mill/mill.mdl"));
  }
  bool Enabled(int command) { return Frame().UpdateCommand(command).Enabled(); }
  float Axis(const char* name) {
    for (ListNode* node = CurrentSetup->machine->axes.head; node; node = node->next)
      if (CurrentSetup->machine->axes.AxisOf(node)->name == name) return CurrentSetup->machine->axes.AxisOf(node)->position;
    return -1000;
  }

  std::vector<std::string> dialogs;
  std::function<void(DialogDriver&)> script;
};

TEST_F(MachineCommandsTest, MachineCommandsFollowTheMachineAndTheMode) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const int needMachine[] = {kCmdCollisionOptions, kCmdLoadTools, kCmdUpdateSetup, kCmdSetOrigin};
  EXPECT_TRUE(Enabled(kCmdMachineLoad));
  for (int command : needMachine) EXPECT_FALSE(Enabled(command)) << command;
  ASSERT_NE(OpenMill(), nullptr);
  for (int command : needMachine) EXPECT_TRUE(Enabled(command)) << command;
  ncEngine.engineMode = kNcModeSimulation;
  EXPECT_FALSE(Enabled(kCmdMachineLoad)) << "a machine loads in Setup mode only";
}

// The dialog edits the setup's pairs in place; the run's driver checks
// what is chosen, and Cancel changes nothing.
TEST_F(MachineCommandsTest, CollisionOptionsEditTheSetupsPairs) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(OpenMill(), nullptr);
  script = [](DialogDriver& user) { user.Click(417); };
  ASSERT_TRUE(Frame().Commands().Execute(kCmdCollisionOptions));
  EXPECT_EQ(dialogs, std::vector<std::string>{"Collision Options"});
  EXPECT_EQ(CurrentSetup->options.pairFlags[9], 1);
  script = [](DialogDriver& user) {
    user.Click(417);
    user.Click(kDlgCancel);
  };
  ASSERT_TRUE(Frame().Commands().Execute(kCmdCollisionOptions));
  EXPECT_EQ(CurrentSetup->options.pairFlags[9], 1);
}

// Update setup fits the machine window to the machine with its new stock:
// a block put far out along X draws the view's centre that way and widens
// it, so that the block is in sight.
TEST_F(MachineCommandsTest, UpdateSetupBringsTheNewStockIntoTheMachineView) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMachineDoc* machine = OpenMill();
  ASSERT_NE(machine, nullptr);
  const auto* view = dynamic_cast<NcMachineView*>(machine->Views().front());
  ASSERT_NE(view, nullptr);
  machine->RedrawMachineViews();
  const CameraParameters before = view->GetCamera().GetParameters();
  const std::string program = directory.File("far.nc");
  std::filesystem::copy(KOLBRANE_MACHINE_TEST_DATA_DIR "/spindle-into-vise.nc", program);
  directory.Write("far.job", ToBytes("Gcodefile\t" + program + "\nStockBox\t200\t-5\t-12\t210\t5\t-2 \n"));
  boxes.answers = {kIdNo};  // no tools loaded
  ASSERT_NE(application->OpenDocumentFile(directory.File("far.job")), nullptr);
  ASSERT_TRUE(Frame().Commands().Execute(kCmdUpdateSetup));
  const CameraParameters after = view->GetCamera().GetParameters();
  EXPECT_GT(after.uMax - after.uMin, 200.0f);
  EXPECT_GT(after.uMax - after.uMin, before.uMax - before.uMin);
  EXPECT_FALSE(machine->RefitRequested());
}

// A job opened beside the mill runs on both: its fixture box, put on the
// machine by Update setup, is where the nose goes in; the machine ends where
// the program leaves it and reports the collision and the overtravel.
TEST_F(MachineCommandsTest, AJobRunsOnTheMachineBesideTheVerifier) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(OpenMill(), nullptr);
  CurrentSetup->options.pairFlags[9] = 1;
  const std::string program = directory.File("vise.nc");
  std::filesystem::copy(KOLBRANE_MACHINE_TEST_DATA_DIR "/spindle-into-vise.nc", program);
  directory.Write("vise.job", ToBytes("Gcodefile\t" + program + "\nFixtureBox\t-3\t-2.5\t-12\t3\t2.5\t-11.25 \n"));
  boxes.answers = {kIdNo};  // no tools loaded
  ASSERT_NE(application->OpenDocumentFile(directory.File("vise.job")), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Do you wish to load tools on the machine ?");
  EXPECT_EQ(ProgramRunner()->Mode(), kRunnerMachineAndCl);
  ASSERT_TRUE(Frame().Commands().Execute(kCmdUpdateSetup));
  Assembly* fixture = CurrentSetup->FindFixtureAssembly();
  ASSERT_NE(fixture, nullptr);
  EXPECT_EQ(fixture->components.GetCount(), 1);

  ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
  EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().text;
  ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
  EXPECT_FLOAT_EQ(Axis("Z"), -8);
  CloseErrorLogFile();
  const std::string log = ReadWholeFile(ErrorLog.GetName().CharAt(0));
  EXPECT_NE(log.find("\tThe following components collide: Nose  BoxStock_1  at CLID 30\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\tZ axis position is less than min travel limit.  at CLID 30\n"), std::string::npos) << log;
  // Machine > Error report shows them.
  ASSERT_TRUE(Frame().Commands().Execute(kCmdErrorReport));
  ASSERT_NE(Frame().LogDocument(), nullptr);
  const auto* report = dynamic_cast<CTextView*>(Frame().LogDocument()->Views().front());
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report->Text().find("The following components collide: Nose  BoxStock_1"), std::string::npos);
  // Back in Setup mode the machine stands at zero.
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSetupMode));
  EXPECT_FLOAT_EQ(Axis("Z"), 0);
}

// Once a job has run on the machine, an APT program opened next is
// verified alone, reading its own file, and its run ends.
TEST_F(MachineCommandsTest, AnAptProgramAfterAMachineRunIsVerifiedAloneAndItsRunEnds) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(OpenMill(), nullptr);
  const std::string program = directory.File("vise.nc");
  std::filesystem::copy(KOLBRANE_MACHINE_TEST_DATA_DIR "/spindle-into-vise.nc", program);
  directory.Write("vise.job", ToBytes("Gcodefile\t" + program + "\n"));
  boxes.answers = {kIdNo};
  ASSERT_NE(application->OpenDocumentFile(directory.File("vise.job")), nullptr);
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
  ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSetupMode));

  for (const char* name : {"after.apt", "again.apt"}) {
    ASSERT_NE(application->OpenDocumentFile(WriteProgram(name)), nullptr) << name;
    EXPECT_EQ(ProgramRunner()->Mode(), kRunnerClOnly);
    EXPECT_EQ(ncEngine.externalInput, 0);
    ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
    ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
    EXPECT_EQ(ncEngine.runFinished, 1) << name;
    EXPECT_EQ(ncEngine.running, 0);
    ASSERT_TRUE(Frame().Commands().Execute(kCmdSetupMode));
  }
  EXPECT_NE(Log().find("Rapid material cut"), std::string::npos);
}

// The jog panel opens once; Set origin moves the machine by the point typed.
TEST_F(MachineCommandsTest, JogPanelAndOriginWorkOnTheLoadedMachine) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(OpenMill(), nullptr);
  ASSERT_TRUE(Frame().Commands().Execute(kCmdJogPanel));
  EXPECT_NE(AxisControlPanelShown(), nullptr);
  EXPECT_FALSE(Enabled(kCmdJogPanel)) << "one panel at a time";
  CloseAxisControlPanel();
  EXPECT_TRUE(Enabled(kCmdJogPanel));

  Model* base = nullptr;
  ASSERT_EQ(CurrentSetup->GetMachineAssembly()->FindComponent(String("BaseBlock"), base, true), 1);
  const float before = base->bbox.xmin;
  script = [](DialogDriver& user) { user.Type(MachineZeroDlg::kX, "2"); };
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSetOrigin));
  EXPECT_NEAR(base->bbox.xmin, before - 2, 1e-4);
}

// Load tools says what is missing: the libraries, then the tools.
TEST_F(MachineCommandsTest, LoadToolsSaysWhatIsMissing) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(OpenMill(), nullptr);
  ToolLibraries* libraries = SimulatorToolLibraries;
  ToolLibraries empty;
  struct Case {
    ToolLibraries* libraries;
    std::string message;
  } cases[] = {
      {nullptr,
       "Error: Tool library is not loaded. Please set the correct path to the tools directory and restart "
       "Gantrove."},
      // No program to take the tool numbers from.
      {&empty, "Warning: Current tool list is empty."},
  };
  for (const Case& c : cases) {
    SimulatorToolLibraries = c.libraries;
    boxes.shown.clear();
    ASSERT_TRUE(Frame().Commands().Execute(kCmdLoadTools));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.message);
  }
  SimulatorToolLibraries = libraries;
  EXPECT_TRUE(dialogs.empty());
}

// A machine opened after a G-code program takes the run over (the mode is
// chosen again); a machine that then fails to open leaves the run's driver
// with nothing of the freed one, so Simulate says the machine is not ready.
TEST_F(MachineCommandsTest, OpeningAMachineChoosesTheModeAndAFailedOneIsLetGo) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string program = directory.File("vise.nc");
  std::filesystem::copy(KOLBRANE_MACHINE_TEST_DATA_DIR "/spindle-into-vise.nc", program);
  ASSERT_NE(application->OpenDocumentFile(program), nullptr);
  EXPECT_EQ(ProgramRunner()->Mode(), kRunnerClOnly);
  ASSERT_NE(OpenMill(), nullptr);
  EXPECT_EQ(ProgramRunner()->Mode(), kRunnerMachineAndCl);
  CurrentSetup->options.pairFlags[14] = 1;
  ProgramRunner()->Driver()->UpdateCollisionChecks();
  ASSERT_TRUE(ProgramRunner()->Driver()->ChecksCollisions());

  std::filesystem::create_directory(directory.File("broken"));
  directory.Write("broken/broken.mdl", ToBytes("MachineName = Broken\n"));
  boxes.shown.clear();
  EXPECT_EQ(Frame().LoadMachineFile(directory.File("broken/broken.mdl")), nullptr);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(ProgramRunner()->Driver()->CheckMachine(), -1);
  EXPECT_FALSE(ProgramRunner()->Driver()->ChecksCollisions());
  CurrentSetup->program.SetName(program.c_str());
  boxes.shown.clear();
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Machine is not  ready for simulation\n");
}

}  // namespace
