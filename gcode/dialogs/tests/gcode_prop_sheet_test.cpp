/*
 * Opens the NC Job Data sheet over a job with a scripted user and checks what the pages show and
 * what reaches the job or a saved file. RunSheet installs the script and tells whether the sheet
 * was confirmed, while AnswerFileDialogs answers and records file requests. Page edits reach the
 * job when the sheet is confirmed or saved, whereas a file chosen by a browse button stays in the
 * job even after Escape. The last test compares the job from an untouched sheet with the one from
 * ConfirmJobUnchanged.
 */
#include "gcode/dialogs/gcode_prop_sheet.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gcode/dialogs/tests/support/recorded_boxes.h"
#include "engine/engine_state.h"
#include "gcode/job_confirmation.h"
#include "platform/dialog.h"
#include "platform/dialog_script.h"
#include "platform/file_dialog.h"
#include "test_support/temp_directory.h"

namespace {

constexpr int kType = 1061;
constexpr int kControllerFile = 1067;
constexpr int kControllerBrowse = 1044;
constexpr int kControllerName = 1063;
constexpr int kMachineFile = 1069;
constexpr int kMachineBrowse = 1045;
constexpr int kMachineName = 1066;
constexpr int kAxes = 1073;
constexpr int kDValue = 1131;
constexpr int kDList = 1129;
constexpr int kSystemList = 1135;
constexpr int kOffsetX = 4163;
constexpr int kReference2Z = 1143;
constexpr int kG92Choice = 1055;
constexpr int kUnitChoice = 1056;
constexpr int kRotaryTable = 1057;

// The values are used as page indexes, so their order must follow the tabs as the first test lists
// them.
enum Tab { kControllerTab, kToolTab, kDCodesTab, kHCodesTab, kCoordinatesTab };

class GcodePropSheetTest : public testing::Test {
 protected:
  void SetUp() override { SetMessageBoxHandler(&boxes); }
  void TearDown() override {
    // The file dialog handler captures the fixture and the box handler points into it, so they
    // must be gone before it is destroyed.
    SetDialogHandler({});
    SetFileDialogHandler({});
    SetMessageBoxHandler(nullptr);
  }
  // Runs the sheet with the user's part; true when it was confirmed.
  bool RunSheet(const std::function<void(DialogDriver&)>& user) {
    SetDialogHandler(user);
    return OpenGcodePropSheet(job);
  }
  // The next file dialogs answer with this path; empty cancels.
  void AnswerFileDialogs(const std::string& path) {
    // The path is captured by value because the dialog opens later, when the script clicks a
    // button. The answer stays in force until it is replaced, so it has to be set before the click
    // it is meant for.
    SetFileDialogHandler([this, path](const FileDialogRequest& request) {
      requests.push_back(request);
      return FileDialogAnswer{!path.empty(), path, 1};
    });
  }

  GcodeJob job;
  TempDirectory directory;
  RecordedBoxes boxes;
  std::vector<FileDialogRequest> requests;
};

TEST_F(GcodePropSheetTest, AJobWithoutControllerOpensOnTheStandardOneWithoutMachine) {
  bool confirmed = RunSheet([](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "NC Job Data");
    std::vector<std::string> tabs;
    for (int i = 0; i < user.PageCount(); ++i) tabs.push_back(user.PageCaption(i));
    EXPECT_EQ(tabs, (std::vector<std::string>{"Controller / Machine", "Tool Definition", "D Codes", "H Codes", "Coord Systems"}));
    EXPECT_EQ(user.Text(kDlgApplyNow), "Save Job");
    EXPECT_TRUE(user.Enabled(kDlgApplyNow));
    EXPECT_EQ(user.Text(kControllerFile), "ISO.QVN");
    EXPECT_EQ(user.Text(kControllerName), "Standard ISO/EIA");
    // Index 1 means three axes, as the job shows after the sheet is confirmed.
    EXPECT_EQ(user.Selection(kAxes), 1);
    EXPECT_EQ(user.Selection(kType), 0);
    // With fewer than four axes there is no machine to choose, so its fields are disabled.
    for (const int id : {kMachineFile, kMachineName, kMachineBrowse}) EXPECT_FALSE(user.Enabled(id)) << id;
    // Enter works as OK here, which the confirmed result shows.
    user.PressEnter();
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(job.controllerFile, "ISO.QVN");
  EXPECT_EQ(job.controllerName, "Standard ISO/EIA");
  EXPECT_EQ(job.numberOfAxes, 3);
  EXPECT_TRUE(job.machineFile.empty());
}

TEST_F(GcodePropSheetTest, ATypedDValueRewritesItsRowAndOkTakesItWithoutRenumbering) {
  job.dCount = 2;
  // The codes 12 and 3 are out of order and differ from their positions, so renumbering or sorting
  // the table would show.
  job.dCodes[0] = {12, 0.0f};
  job.dCodes[1] = {3, 1.5f};
  job.hCount = 1;
  job.hCodes[0] = {7, 2.0f};
  const bool confirmed = RunSheet([](DialogDriver& user) {
    user.SelectPage(kDCodesTab);
    EXPECT_EQ(user.Items(kDList),
              (std::vector<std::string>{"      D12                 0.000", "      D03                 1.500"}));
    EXPECT_TRUE(user.Select(kDList, 1));
    // The edit gets the value without the padding it has in the list row.
    EXPECT_EQ(user.Text(kDValue), "1.500");
    user.Type(kDValue, "5");
    EXPECT_EQ(user.Items(kDList)[1], "      D03                 5.000");
    EXPECT_EQ(user.Text(kDValue), "5");
    // A negative radius puts the tool on the other side of the path.
    user.Type(kDValue, "-2.5");
    EXPECT_EQ(user.Items(kDList)[1], "      D03                -2.500");
    user.Click(kDlgOk);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(job.dCodes[1].number, 3);
  // Halves and quarters are exact in binary, so these floats can be compared with plain equality.
  EXPECT_EQ(job.dCodes[1].value, -2.5f);
  EXPECT_EQ(job.dCodes[0].value, 0.0f);
  // The H table is untouched, although its page is collected by the same OK.
  EXPECT_EQ(job.hCodes[0].value, 2.0f);
}

TEST_F(GcodePropSheetTest, CoordinateSystemsReferencesAndOptionsReachTheJob) {
  // Entry 2 of the array is the third row of the list, which numbers the systems from 1.
  job.fixtureOffsets[2] = Vector3(1.0f, 2.0f, 3.0f);
  job.refLocation2[2] = 4.0f;
  const bool confirmed = RunSheet([](DialogDriver& user) {
    user.SelectPage(kCoordinatesTab);
    EXPECT_EQ(user.Items(kSystemList).size(), 6u);
    EXPECT_EQ(user.Selection(kG92Choice), 2);
    EXPECT_EQ(user.Selection(kUnitChoice), 2);
    EXPECT_EQ(user.Check(kRotaryTable), 1);
    EXPECT_EQ(user.Text(kReference2Z), "       4.000");
    user.Select(kSystemList, 2);
    EXPECT_EQ(user.Text(kOffsetX), "1.000");
    user.Type(kOffsetX, "1.5");
    // Typing X rewrites the whole row, so Y and Z must come through unchanged.
    EXPECT_EQ(user.Items(kSystemList)[2],
              "                  3                    1.500                2.000                3.000");
    user.Type(kReference2Z, "-2");
    user.Select(kG92Choice, 0);
    user.Select(kUnitChoice, 1);
    // The check box starts checked, so one click clears it and the job ends with 0.
    user.Click(kRotaryTable);
    user.Click(kDlgOk);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(job.fixtureOffsets[2].x, 1.5f);
  EXPECT_EQ(job.fixtureOffsets[2].z, 3.0f);
  EXPECT_EQ(job.refLocation2[2], -2.0f);
  // Index 0 of the G92 choice is NoProcess and index 1 of the unit choice is InchToMetric; both
  // lists opened on index 2, so the two values come from the script.
  EXPECT_EQ(job.settingWcs, NoProcess);
  EXPECT_EQ(job.unitConversion, InchToMetric);
  EXPECT_EQ(job.showToolWithRotaryTable, 0);
}

TEST_F(GcodePropSheetTest, CancelKeepsTheJobExceptWhatTheBrowseButtonsChose) {
  const std::string controller = directory.File("mill.qvn");
  // The Name line supplies the controller name that the page shows after browsing.
  WriteWholeFile(controller, "// Section General\nName\tMC3\n");
  const std::string machine = directory.File("five-axis.mdl");
  job.dCount = 1;
  job.dCodes[0] = {1, 0.25f};
  const bool confirmed = RunSheet([&](DialogDriver& user) {
    AnswerFileDialogs(controller);
    user.Click(kControllerBrowse);
    EXPECT_EQ(user.Text(kControllerName), "MC3");
    // Has to come before browsing for the machine, because that button is disabled below four
    // axes.
    user.Select(kAxes, 3);
    EXPECT_TRUE(user.Enabled(kMachineBrowse));
    // Typed before browsing for the machine: the name is in the job after Escape, unlike the axes,
    // the type and the D value.
    user.Type(kMachineName, "Trunnion");
    AnswerFileDialogs(machine);
    user.Click(kMachineBrowse);
    user.Select(kType, 1);
    user.SelectPage(kDCodesTab);
    user.Type(kDValue, "9");
    user.PressEscape();
  });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(job.controllerFile, controller);
  EXPECT_EQ(job.controllerName, "MC3");
  EXPECT_EQ(job.machineFile, machine);
  EXPECT_EQ(job.machineName, "Trunnion");
  EXPECT_EQ(job.numberOfAxes, 3);
  EXPECT_EQ(job.operation, 0);
  EXPECT_EQ(job.dCodes[0].value, 0.25f);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].title, "Open Controller file");
  EXPECT_EQ(requests[0].filter, "Controller files (*.qvn) | *.qvn ||");
  EXPECT_EQ(requests[1].title, "Open  Machine File");
}

TEST_F(GcodePropSheetTest, FewerThanFourAxesEmptyTheMachineOnThePage) {
  job.numberOfAxes = 5;
  job.machineFile = "five-axis.mdl";
  job.machineName = "Trunnion";
  RunSheet([](DialogDriver& user) {
    EXPECT_EQ(user.Text(kMachineFile), "five-axis.mdl");
    // Index 1 is three axes, too few for a machine, so the page empties and disables the machine
    // fields.
    user.Select(kAxes, 1);
    EXPECT_EQ(user.Text(kMachineFile), "");
    EXPECT_FALSE(user.Enabled(kMachineName));
    user.Click(kDlgOk);
  });
  EXPECT_EQ(job.numberOfAxes, 3);
  EXPECT_EQ(job.machineFile, "five-axis.mdl");  // only the page forgot it
}

TEST_F(GcodePropSheetTest, SaveJobWantsTheJobExtensionAndWritesWhatThePagesShow) {
  struct Case {
    std::string name;
    bool written;
  };
  // Both spellings of the extension are accepted; another extension and a missing one are refused.
  const Case cases[] = {{"part.JOB", true}, {"part.job", true}, {"part.txt", false}, {"part", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    const std::string path = directory.File(c.name);
    job.dCount = 1;
    // Save Job takes the page values into the job, so the entry is set back to 0 and the 0.75 read
    // later comes from this pass.
    job.dCodes[0] = {4, 0.0f};
    RunSheet([&](DialogDriver& user) {
      user.SelectPage(kDCodesTab);
      user.Type(kDValue, "0.75");
      AnswerFileDialogs(path);
      user.Click(kDlgApplyNow);
      // Saving leaves the sheet open, so the script has to close it itself.
      EXPECT_FALSE(user.Ended());
      user.PressEscape();
    });
    GcodeJob saved;
    // Read returns 1 on success; a refused name leaves no file, so reading it fails.
    EXPECT_EQ(saved.Read(path) == 1, c.written);
    if (c.written) {
      EXPECT_EQ(saved.dCodes[0].value, 0.75f);
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, "Please use 'job' extension in creating a Job file.\nJob creation cancelled.");
      EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconExclamation);
    }
  }
  EXPECT_EQ(requests.back().title, "Save Job as");
  EXPECT_EQ(requests.back().filter, "Job Files (*.job) | *.job ||");
  EXPECT_TRUE(requests.back().save);
}

TEST_F(GcodePropSheetTest, AJobFileThatCannotBeWrittenIsReportedAndTheSheetStays) {
  // The folder is not created, so opening the file fails and the system's reason ends the message.
  const std::string path = directory.File("missing-folder/part.job");
  RunSheet([&](DialogDriver& user) {
    AnswerFileDialogs(path);
    user.Click(kDlgApplyNow);
    EXPECT_FALSE(user.Ended());
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to create job file: " + path + ": No such file or directory");
  EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconStop);
}

// What a run without anyone to press OK takes must be what OK gives: the
// job written after the sheet is the job written after the confirmation.
TEST_F(GcodePropSheetTest, OkAtOnceLeavesTheJobAsTheUnchangedConfirmationDoes) {
  const std::string controller = directory.File("fanuc.qvn");
  WriteWholeFile(controller, "Fanuc 0M\n");
  // The inputs are picked to change on their way through the pages: 3.14159 and 1.23456 have more
  // than three decimals, 0.00049 rounds to 0.000, and a tool made of zeros needs defaults. They
  // also cover laser cutting, turning, and five axes with a machine.
  const std::string jobs[] = {
      "Gcodefile\tpart.nc\nDcode\t1\t3.14159\nFixOffset\tG54\t1.23456\t0\t-2\n",
      "ControllerFile\t" + controller + "\nOperation\tLaserCutting\nNumberOfAxes\t5\nMachineFile\trotary.mdl\n"
      "MachineName\tTrunnion\nTool Mill Apt7\t1\t0 0 0 0 0 0 0 0 T1\nStockBox 0 0 0 1 1 1\n",
      "Operation\tTurning\nNumberOfAxes\t2\nRefLocation\t0.00049\t1\t2\n",
  };
  // The sheet fills unset tool values from the tool defaults.
  SetDefaultSettings();
  // Set before either job is filled, so both take the same default; 2.5 is checked again at the
  // end.
  ncEngine.settings.toolFlength = 2.5f;
  // A job file is read as a job; any other path is scanned as a program for its tool numbers.
  const auto fill = [](GcodeJob& filled, const std::string& path) {
    return path.ends_with(".job") ? filled.Read(path) : filled.ScanProgramTools(path);
  };
  std::vector<std::string> paths;
  const auto write = [&](const std::string& name, const std::string& text) {
    paths.push_back(directory.File(name));
    WriteWholeFile(paths.back(), text);
  };
  // The size is read before write adds the path, so the names run from part0.job to part2.job.
  for (const std::string& text : jobs) write("part" + std::to_string(paths.size()) + ".job", text);
  // A program without a job: its tools are known by number only.
  write("part.nc", "T1 M6\nG0 X1 Y1\nT2 M6\nG1 X2 F100\n");
  for (const std::string& path : paths) {
    SCOPED_TRACE(ReadWholeFile(path));
    // The fixture's job lasts through the loop, so it is emptied before the next input.
    job = GcodeJob();
    ASSERT_EQ(fill(job, path), 1);
    ASSERT_TRUE(RunSheet([](DialogDriver& user) { user.Click(kDlgOk); }));
    ASSERT_EQ(job.Write(directory.File("sheet.job")), 1);
    // A second job from the same input goes through the confirmation without a sheet.
    GcodeJob confirmed;
    ASSERT_EQ(fill(confirmed, path), 1);
    ConfirmJobUnchanged(confirmed);
    ASSERT_EQ(confirmed.Write(directory.File("confirmed.job")), 1);
    // Comparing the written files covers whatever Write puts out, without a check per field.
    EXPECT_EQ(directory.Read("confirmed.job"), directory.Read("sheet.job"));
    if (path.ends_with(".nc")) {
      ASSERT_EQ(confirmed.toolCount, 2);
      // If both ways left the tools unfilled the files would still match, so this checks that the
      // defaults really arrived.
      EXPECT_EQ(confirmed.tools[1].diameter, 1.0f);
      EXPECT_EQ(confirmed.tools[1].fLength, 2.5f);
    }
  }
}

}  // namespace
