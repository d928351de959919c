/*
 * Drives the tool list dialog with a scripted user and checks the controls, the message boxes and
 * the tool slots it leaves. The fixture prepares a job with a mill and a triangle insert; Run
 * installs the script, opens the dialog modally and returns how it ended. The script runs inside
 * DoModal, so checks on controls belong in the lambda and checks on the job follow Run. The job
 * outlives a run, so a later run in the same test starts from what an earlier one stored.
 */
#include "gcode/dialogs/edit_tool_list_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/engine_state.h"
#include "gcode/dialogs/tests/support/recorded_boxes.h"
#include "platform/dialog_script.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

constexpr int kList = 1112;
constexpr int kToolNumber = 4121;
constexpr int kTurnType = 4114;
constexpr int kDiameter = 4154;
constexpr int kCornerRadius = 4156;
constexpr int kHolder = 1127;

class EditToolListTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    SetMessageBoxHandler(&boxes);
    // The settings are global and some tests change them, so they are reset before each test.
    SetDefaultSettings();
    JobTool& mill = job.tools[0];
    mill.type = kToolApt7;
    mill.number = 1;
    mill.diameter = 0.5f;
    // Below half the diameter of 0.5, so the mill opens within the corner radius rule that later
    // tests break on purpose.
    mill.cornerRadius = 0.1f;
    mill.height = 2.0f;
    mill.sides = 12;
    JobTool& triangle = job.tools[1];
    triangle.type = kToolTurning;
    triangle.shape = kShapeTriangle;
    triangle.number = 2;
    triangle.cornerRadius = 0.02f;
    triangle.inscribedDiameter = 0.5f;
    SetToolName(triangle.holderName, "HOLD");
    job.toolCount = 2;
  }
  void TearDown() override {
    SetDialogHandler({});
    // The box handler points into this fixture, so it must be removed before the fixture is
    // destroyed.
    SetMessageBoxHandler(nullptr);
  }

  // Runs the dialog with the user's part; its result.
  int Run(std::function<void(DialogDriver&)> user) {
    // The script has to be in place before DoModal, which does not return until the dialog has
    // ended.
    SetDialogHandler(std::move(user));
    EditToolListDlg dialog(job);
    const int result = dialog.DoModal();
    SetDialogHandler({});
    return result;
  }

  GcodeJob job;
  RecordedBoxes boxes;
};

// Parsing the shown text as a double lets "0.04" equal the literal 0.04 exactly, which the float
// 0.04f widened to double would not. Text that does not start with a number makes std::stod throw.
double Value(DialogDriver& user, int id) { return std::stod(user.Text(id)); }

TEST_F(EditToolListTest, OpensOnTheFirstToolWithItsPageAndTheTypeNames) {
  Run([](DialogDriver& user) {
    EXPECT_EQ(user.Items(kList).size(), 2u);
    EXPECT_EQ(user.Selection(kList), 0);
    EXPECT_EQ(user.Items(4117), (std::vector<std::string>{"Mill", "Turn"}));
    // A field's id plus 20000 reads the label that goes with it.
    EXPECT_EQ(user.Text(4129 + 20000), "Mill tool type");
    EXPECT_TRUE(user.Visible(kDiameter));
    EXPECT_FALSE(user.Visible(kTurnType));
    EXPECT_DOUBLE_EQ(Value(user, kDiameter), 0.5);
    EXPECT_TRUE(user.Select(kList, 1));
    EXPECT_TRUE(user.Visible(kTurnType));
    // Index 3 of the turning types is Triangle, and index 2 is Square.
    EXPECT_EQ(user.Selection(kTurnType), 3);
    EXPECT_FALSE(user.Visible(kDiameter));
    EXPECT_EQ(user.Text(kHolder), "HOLD");
    EXPECT_EQ(user.Text(4131 + 20000), "Inscribed circle dia");
  });
}

TEST_F(EditToolListTest, LeavingAFieldHoldsItsValueToTheRules) {
  // field, typed, the field it changes, the value that field then holds
  const std::vector<std::tuple<int, std::string, int, double>> cases = {{kDiameter, "0", kDiameter, 0.001},
                                                                        {kCornerRadius, "1", kCornerRadius, 0.25},
                                                                        {1122, "725", 1122, 5.0},
                                                                        {1122, "720", 1122, 360.0},
                                                                        {1123, "-725", 1123, -5.0},
                                                                        {1123, "-720", 1123, -360.0},
                                                                        {1122, "7200.5", 1122, 0.5},
                                                                        {1122, "1e30", 1122, 16.0},
                                                                        {1123, "-1e30", 1123, -16.0},
                                                                        {4159, "0.01", 4159, 0.1},
                                                                        {1126, "2", 1126, 3.0},
                                                                        {1126, "100", 1126, 60.0}};
  for (const auto& [field, typed, changed, expected] : cases) {
    // The script ends without OK, so the job keeps its values; the corner radius case relies on
    // the diameter still being 0.5 after the case that typed 0.
    Run([&](DialogDriver& user) {
      EXPECT_TRUE(user.Type(field, typed));
      EXPECT_TRUE(user.Leave(field));
      EXPECT_DOUBLE_EQ(Value(user, changed), expected) << field << " " << typed;
    });
  }
}

// A negative or too long length, and text that is no number, is never
// raised to a least value: it stays as typed while the list line keeps the
// tool's values, and OK refuses it with the prompt, keeping the dialog
// open; the slot keeps its value.
TEST_F(EditToolListTest, NegativeAndTooLongLengthsAreRefusedAndTheListLineKeepsTheValues) {
  const std::string length = "Please enter a number between 0 and 10000.";
  const std::vector<std::pair<std::string, std::string>> typedAndPrompt = {
      {"-1", length}, {"10000.01", length}, {"abc", "Please enter a number."}};
  // diameter, corner radius, E length, F length, height
  for (const int field : {kDiameter, kCornerRadius, 1124, 1125, 4159}) {
    for (const auto& [typed, prompt] : typedAndPrompt) {
      // The boxes collect over the whole test, so they are emptied here to let the check below
      // expect exactly one prompt.
      boxes.shown.clear();
      const int result = Run([&](DialogDriver& user) {
        // Taken before typing, so that both later comparisons show the line unaffected by the
        // refused text.
        const std::string line = user.Items(kList)[0];
        EXPECT_TRUE(user.Type(field, typed));
        EXPECT_EQ(user.Items(kList)[0], line) << field << " " << typed;
        EXPECT_TRUE(user.Leave(field));
        EXPECT_EQ(user.Text(field), typed);
        EXPECT_EQ(user.Items(kList)[0], line) << field << " " << typed;
        user.Click(kDlgOk);
        EXPECT_FALSE(user.Ended());
        // The refused OK leaves the dialog open, so Cancel is what ends it and gives the result
        // checked below.
        user.Click(kDlgCancel);
      });
      EXPECT_EQ(result, kDlgCancel);
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{prompt}) << field << " " << typed;
    }
  }
  // The largest length is taken.
  Run([](DialogDriver& user) {
    user.Type(4159, "10000");
    user.Leave(4159);
    user.Click(kDlgOk);
  });
  // The upper limit is inclusive: 10000 is stored, while 10000.01 was refused above.
  EXPECT_FLOAT_EQ(job.tools[0].height, 10000.0f);
  // Still the fixture's diameter, so none of the refused runs left anything in the slot.
  EXPECT_FLOAT_EQ(job.tools[0].diameter, 0.5f);
}

TEST_F(EditToolListTest, ADiameterBelowTwiceTheCornerRadiusHalvesTheRadius) {
  Run([](DialogDriver& user) {
    user.Type(kDiameter, "0.1");
    user.Leave(kDiameter);
    // The radius opened at 0.1, more than half the new diameter, so it drops to 0.1 / 2 = 0.05.
    EXPECT_DOUBLE_EQ(Value(user, kCornerRadius), 0.05);
  });
}

TEST_F(EditToolListTest, ChangingTheTurningTypeLoadsItsDefaultsAndClearsTheHolder) {
  // Set after SetUp has reset the settings and before the dialog opens, so the Square defaults
  // include it.
  ncEngine.settings.SquareNoseRad = 0.04f;
  Run([](DialogDriver& user) {
    user.Select(kList, 1);
    user.Select(kTurnType, 3);  // Triangle again: nothing changes
    EXPECT_EQ(user.Text(kHolder), "HOLD");
    user.Select(kTurnType, 2);
    EXPECT_EQ(user.Text(kHolder), "");
    EXPECT_DOUBLE_EQ(Value(user, 4122), 0.04);
    EXPECT_FALSE(user.Visible(4123));
    EXPECT_NE(user.Items(kList)[1].find("Turn Square"), std::string::npos);
    user.Select(4117, 0);  // to a mill: the APT 7 defaults
    EXPECT_DOUBLE_EQ(Value(user, kDiameter), 0.5);
    EXPECT_EQ(user.Text(1126), "18");
  });
}

// Square and Triangle inserts each take the defaults the user set for
// their own shape.
TEST_F(EditToolListTest, SquareAndTriangleInsertsTakeTheirOwnDefaults) {
  SystemDefaults& s = ncEngine.settings;
  // The two shapes differ in all three values, so defaults taken from the wrong shape would show.
  s.SquareNoseRad = 0.04f, s.SquareInscribedCircle = 0.5f, s.SquareMountAngle = 15.0f;
  s.TriangleNoseRad = 0.03f, s.TriangleInscribedCircle = 0.375f, s.TriangleMountAngle = 30.0f;
  Run([](DialogDriver& user) {
    user.Select(kList, 1);
    // The tool starts as a Triangle, and choosing the same type again changes nothing, so the
    // script goes through Square to make the Triangle defaults load.
    user.Select(kTurnType, 2);  // Square
    EXPECT_DOUBLE_EQ(Value(user, 4122), 0.04);
    EXPECT_DOUBLE_EQ(Value(user, 4131), 0.5);
    EXPECT_DOUBLE_EQ(Value(user, 4128), 15.0);
    user.Select(kTurnType, 3);  // Triangle
    EXPECT_DOUBLE_EQ(Value(user, 4122), 0.03);
    EXPECT_DOUBLE_EQ(Value(user, 4131), 0.375);
    EXPECT_DOUBLE_EQ(Value(user, 4128), 30.0);
    user.Click(kDlgOk);
  });
  EXPECT_EQ(job.tools[1].shape, kShapeTriangle);
  EXPECT_FLOAT_EQ(job.tools[1].cornerRadius, 0.03f);
  EXPECT_FLOAT_EQ(job.tools[1].inscribedDiameter, 0.375f);
  EXPECT_FLOAT_EQ(job.tools[1].mountingAngleOrLength, 30.0f);
}

TEST_F(EditToolListTest, OkWritesTheRowsBackButNotTheToolNumberAndCancelKeepsTheJob) {
  // Cancel has to come first: the OK pass stores 0.75 in the same job, after which the cancel pass
  // could no longer find 0.5.
  for (const bool ok : {false, true}) {
    const int result = Run([ok](DialogDriver& user) {
      user.Type(kToolNumber, "7");
      EXPECT_EQ(user.Items(kList)[0].substr(0, 5), "  T07");
      user.Type(kDiameter, "0.75");
      // The blank ends the name when the row is written back, so the slot receives "AB".
      user.Type(kHolder, "AB CD");
      user.Leave(kHolder);
      user.Click(ok ? kDlgOk : kDlgCancel);
    });
    EXPECT_EQ(result, ok ? kDlgOk : kDlgCancel);
    EXPECT_FLOAT_EQ(job.tools[0].diameter, ok ? 0.75f : 0.5f);
    EXPECT_STREQ(job.tools[0].holderName, ok ? "AB" : "");
    // The typed 7 shows in the list as T07, but even OK leaves the slot's number at 1.
    EXPECT_EQ(job.tools[0].number, 1);
    EXPECT_STREQ(job.tools[1].holderName, "HOLD");
  }
}

// The tool number takes three characters and must be an integer for OK;
// a name takes no more than its slot holds.
TEST_F(EditToolListTest, TheToolNumberIsAnIntegerOfThreeCharactersAndNamesFitTheirSlot) {
  const int result = Run([this](DialogDriver& user) {
    // Type returns false when the text is longer than the edit allows, and the old text stays.
    EXPECT_FALSE(user.Type(kToolNumber, "1234"));
    EXPECT_EQ(user.Text(kToolNumber), "1");
    EXPECT_TRUE(user.Type(kToolNumber, "7x"));
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please enter an integer."});
    // A sign counts as one of the three characters, and a negative integer passes OK.
    EXPECT_TRUE(user.Type(kToolNumber, "-12"));
    // The slot's last character is kept for the terminating null, so a name of kToolNameSize
    // characters is one too long.
    EXPECT_FALSE(user.Type(kHolder, std::string(kToolNameSize, 'h')));
    EXPECT_TRUE(user.Type(kHolder, std::string(kToolNameSize - 1, 'h')));
    user.Click(kDlgOk);
  });
  EXPECT_EQ(result, kDlgOk);
  EXPECT_EQ(std::string(job.tools[0].holderName), std::string(kToolNameSize - 1, 'h'));
}

// Text that is no number is never taken as 0 and raised to a least value:
// leaving the field keeps it as typed and OK refuses it, as it refuses a
// negative length and a value no tool slot holds, showing the row in error.
TEST_F(EditToolListTest, OkRefusesLettersNegativeLengthsAndValuesOutOfRange) {
  const std::string number = "Please enter a number.";
  const std::string notNegative = "Please enter a number between 0 and 10000.";
  const int result = Run([&](DialogDriver& user) {
    EXPECT_TRUE(user.Type(kDiameter, "xyz"));
    EXPECT_TRUE(user.Leave(kDiameter));
    EXPECT_EQ(user.Text(kDiameter), "xyz");
    // C number parsing would accept "inf" as infinity; here it is left as typed and not reduced
    // like a large angle.
    EXPECT_TRUE(user.Type(1122, "inf"));
    EXPECT_TRUE(user.Leave(1122));
    EXPECT_EQ(user.Text(1122), "inf");
    EXPECT_TRUE(user.Type(1122, "5"));
    // Moves off the faulty row, so that OK has to find the error in a row that is not on display
    // and bring it back.
    user.Select(kList, 1);
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
    EXPECT_EQ(user.Selection(kList), 0);  // back on the row in error
    EXPECT_EQ(user.Text(kDiameter), "xyz");
    // 1e39 is above the largest float, about 3.4e38, and gets the plain number prompt; -1 gets the
    // range prompt.
    for (const char* typed : {"1e39", "-1"}) {
      user.Type(kDiameter, typed);
      user.Click(kDlgOk);
      EXPECT_FALSE(user.Ended()) << typed;
    }
    user.Type(kDiameter, "0.75");
    user.Select(kList, 1);
    user.Type(4122, "-0.02");  // a nose radius, which leaving does not check
    user.Leave(4122);
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
    user.Type(4122, "0.02");
    user.Click(kDlgOk);
  });
  // In order: "xyz", 1e39, -1, and the nose radius of -0.02.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{number, number, notNegative, notNegative}));
  EXPECT_EQ(result, kDlgOk);
  EXPECT_FLOAT_EQ(job.tools[0].diameter, 0.75f);
  // The angle typed while the diameter was still in error survived the refusals and was stored by
  // the last OK.
  EXPECT_FLOAT_EQ(job.tools[0].bottomAngle, 5.0f);
  EXPECT_FLOAT_EQ(job.tools[1].cornerRadius, 0.02f);
}

}  // namespace
