/*
 * Tests the Tool Definition page inside the real NC Job Data sheet, from the job's slots to the
 * controls and back. The fixture sets recognisable defaults and a job with a mill and a triangle
 * insert, and RunToolTab opens the sheet, moves to the tab and hands over to the test's script.
 * Unset values are filled as the sheet opens, so they stay after a cancel, while edited rows reach
 * the slots on OK or Save Job.
 */
#include "gcode/dialogs/nc_cutter_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "gcode/dialogs/gcode_prop_sheet.h"
#include "gcode/dialogs/tests/support/recorded_boxes.h"
#include "platform/dialog_script.h"
#include "platform/tests/support/qt_test_application.h"
#include "platform/file_dialog.h"
#include "test_support/temp_directory.h"

namespace {

constexpr int kToolTab = 1;
constexpr int kList = 1112;
constexpr int kToolNumber = 4121;
constexpr int kToolType = 4117;
constexpr int kTurnType = 4114;
constexpr int kDiameter = 4154;
constexpr int kCornerRadius = 4156;
constexpr int kSetLength = 1126;
constexpr int kInscribed = 4131;
constexpr int kHolder = 1127;

class NcCutterPageTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    SetMessageBoxHandler(&boxes);
    SetDefaultSettings();
    SystemDefaults& s = ncEngine.settings;
    // Differs from the 0.5 that a change to APT 7 loads, so the tests can tell the two sources
    // apart.
    s.toolDia = 0.75f;
    s.CircleInscribedCircle = 0.375f;
    s.DefFormHolder = "HOLDER_9";
    JobTool& mill = job.tools[0];
    mill.type = kToolApt7;
    mill.number = 3;
    // Negative zero compares equal to zero, so it must count as unset and be replaced by 0.75.
    mill.diameter = -0.0f;
    mill.cornerRadius = 0.125f;
    mill.height = 2.0f;
    mill.sides = 24;
    mill.setLength = 1.25f;
    JobTool& triangle = job.tools[1];
    triangle.type = kToolTurning;
    triangle.shape = kShapeTriangle;
    triangle.number = 14;
    triangle.cornerRadius = 0.02f;
    triangle.inscribedDiameter = 0.5f;
    // Not an APT 7 tool, so the page does not offer this length and must leave it alone.
    triangle.setLength = 4.0f;
    SetToolName(triangle.holderName, "TURN_HOLD");
    job.toolCount = 2;
  }
  void TearDown() override {
    SetDialogHandler({});
    SetFileDialogHandler({});
    SetMessageBoxHandler(nullptr);
  }

  // Runs the NC Job Data sheet on its Tool Definition tab; whether it was
  // confirmed.
  bool RunToolTab(const std::function<void(DialogDriver&)>& user) {
    SetDialogHandler([&](DialogDriver& driver) {
      // A failed ASSERT returns from this lambda alone: the test's script is skipped and the sheet
      // call still finishes.
      ASSERT_TRUE(driver.SelectPage(kToolTab));
      user(driver);
    });
    const bool confirmed = OpenGcodePropSheet(job);
    SetDialogHandler({});
    return confirmed;
  }

  GcodeJob job;
  RecordedBoxes boxes;
};

double Value(DialogDriver& user, int id) { return std::stod(user.Text(id)); }

TEST_F(NcCutterPageTest, ListsTheJobsToolsWithUnsetValuesTakenFromTheDefaults) {
  const bool confirmed = RunToolTab([](DialogDriver& user) {
    EXPECT_EQ(user.PageCaption(kToolTab), "Tool Definition");
    ASSERT_EQ(user.Items(kList).size(), 2u);
    EXPECT_EQ(user.Items(kList)[0].substr(0, 5), "  T03");
    EXPECT_NE(user.Items(kList)[1].find("Turn Triangle"), std::string::npos);
    EXPECT_EQ(user.Selection(kList), 0);
    EXPECT_EQ(user.Items(kToolType), (std::vector<std::string>{"Mill", "Turn"}));
    EXPECT_DOUBLE_EQ(Value(user, kDiameter), 0.75);
    EXPECT_DOUBLE_EQ(Value(user, kCornerRadius), 0.125);
    // The page's format has four decimals, and the edit shows the value without the padding to ten
    // columns.
    EXPECT_EQ(user.Text(kSetLength), "1.2500");
    // A double click selects the row as a single click does, which the turning type and holder
    // below confirm.
    EXPECT_TRUE(user.DoubleClick(kList, 1));
    EXPECT_EQ(user.Selection(kTurnType), 3);
    EXPECT_EQ(user.Text(kHolder), "TURN_HOLD");
    user.PressEscape();
  });
  EXPECT_FALSE(confirmed);
  // The defaults stay in the slots even when the sheet is cancelled.
  EXPECT_FLOAT_EQ(job.tools[0].diameter, 0.75f);
  // The triangle's unset nose angle is filled from the Diamond setting, whatever the insert's
  // shape.
  EXPECT_FLOAT_EQ(job.tools[1].noseAngleOrWidth, ncEngine.settings.DiamondNoseAngle);
  EXPECT_EQ(job.tools[0].sides, 24);
}

// The set length is taken as typed and goes to the slot; the number of
// sides stays, and a tool of another type keeps its set length. A tool
// number that is not an integer keeps the page in front.
TEST_F(NcCutterPageTest, OkStoresTheSetLengthOfAnApt7ToolAndKeepsItsSides) {
  const bool confirmed = RunToolTab([this](DialogDriver& user) {
    user.Type(kToolNumber, "3.5");
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please enter an integer."});
    // An integer lets OK pass, yet the slot keeps its number 3, as checked below.
    user.Type(kToolNumber, "30");
    EXPECT_TRUE(user.Type(kSetLength, "1.5"));
    EXPECT_TRUE(user.Leave(kSetLength));
    // Leaving the field neither limits nor reformats the length: it still reads 1.5, not 1.5000.
    EXPECT_EQ(user.Text(kSetLength), "1.5");
    user.Type(kDiameter, "0.625");
    user.Click(kDlgOk);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_FLOAT_EQ(job.tools[0].setLength, 1.5f);
  EXPECT_FLOAT_EQ(job.tools[0].diameter, 0.625f);
  EXPECT_EQ(job.tools[0].sides, 24);
  EXPECT_EQ(job.tools[0].number, 3);
  EXPECT_FLOAT_EQ(job.tools[1].setLength, 4.0f);
  EXPECT_STREQ(job.tools[1].holderName, "TURN_HOLD");
}

TEST_F(NcCutterPageTest, ATypeChangeTakesTheDefaultsAndTheDefaultHolder) {
  const bool confirmed = RunToolTab([](DialogDriver& user) {
    user.Select(kList, 1);
    user.Select(kTurnType, 3);  // Triangle again: nothing changes
    EXPECT_EQ(user.Text(kHolder), "TURN_HOLD");
    user.Select(kTurnType, 1);  // Circle
    // The Circle default set in the fixture, shown with four decimals.
    EXPECT_EQ(user.Text(kInscribed), "0.3750");
    EXPECT_EQ(user.Text(kHolder), "HOLDER_9");
    user.Select(kList, 0);
    user.Select(kToolType, 1);  // the mill becomes a Diamond insert
    // Going to Turn and back counts as two type changes, so the mill returns with defaults: its
    // set length of 1.25 is lost and its diameter is 0.5, not the 0.75 that filled the unset slot.
    user.Select(kToolType, 0);  // and an APT 7 mill again
    EXPECT_EQ(user.Text(kSetLength), "0.0");
    EXPECT_DOUBLE_EQ(Value(user, kDiameter), 0.5);
    user.Click(kDlgOk);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(job.tools[1].shape, kShapeCircle);
  EXPECT_FLOAT_EQ(job.tools[1].inscribedDiameter, 0.375f);
  EXPECT_STREQ(job.tools[1].holderName, "HOLDER_9");
  EXPECT_FLOAT_EQ(job.tools[0].setLength, 0.0f);
}

TEST_F(NcCutterPageTest, ASquareTriangleOrGrooveRowKeepsItsHolderWhenSelectedAgain) {
  // The passes share one job and differ in the shape alone; the scripts end without OK, so the
  // holder is the same at the start of each pass.
  for (const int shape : {kShapeSquare, kShapeTriangle, kShapeGroove}) {
    job.tools[1].shape = shape;
    RunToolTab([shape](DialogDriver& user) {
      user.Select(kList, 1);
      // Leaving the row and coming back reloads its turning type, which must not be taken for a
      // type change that would load the default holder.
      user.Select(kList, 0);
      user.Select(kList, 1);
      EXPECT_EQ(user.Text(kHolder), "TURN_HOLD") << shape;
    });
  }
}

// Save Job takes the tool page's rows into the job before writing it.
TEST_F(NcCutterPageTest, SaveJobWritesTheToolsAsThePageShowsThem) {
  TempDirectory directory;
  const std::string path = directory.File("tools.job");
  RunToolTab([&](DialogDriver& user) {
    user.Type(kSetLength, "2.5");
    // Must be installed before Save Job is clicked, since that click opens the file dialog.
    SetFileDialogHandler([&](const FileDialogRequest&) { return FileDialogAnswer{true, path, 1}; });
    user.Click(kDlgApplyNow);
    EXPECT_EQ(user.Text(kSetLength), "2.5000");  // the page shows the job again
    user.PressEscape();
  });
  GcodeJob saved;
  ASSERT_EQ(saved.Read(path), 1);
  ASSERT_EQ(saved.toolCount, 2);
  EXPECT_FLOAT_EQ(saved.tools[0].setLength, 2.5f);
  // The diameter filled in on opening is written to the file together with the typed set length.
  EXPECT_FLOAT_EQ(saved.tools[0].diameter, 0.75f);
}

}  // namespace
