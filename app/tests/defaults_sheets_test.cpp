/*
 * Drives the tool defaults and system defaults sheets through a scripted user and checks what
 * reaches the engine settings, the message boxes and the saved profile. Each test starts the
 * application in the fixture, presets some settings, then calls Run, which installs the script,
 * executes the menu command and removes the script again. Settings are compared only after Run
 * returns, because OK or Cancel inside the script decides whether typed text is stored. Profile
 * contents are checked after a close request.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "app/dialogs/system_defaults_sheet.h"
#include "app/dialogs/tool_defaults_sheet.h"
#include "app/main_frame.h"
#include "app/tests/support/shell_fixture.h"
#include "platform/dialog_script.h"
#include "platform/file_dialog.h"
#include "settings/settings_store.h"

namespace {

constexpr int kToolDefaultsCommand = 32885;
constexpr int kSystemDefaultsCommand = 32898;
constexpr int kFilePage = 0;
constexpr int kGraphicsPage = 1;
constexpr int kMiscPage = 2;

class DefaultsSheetsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start({"-NOBARS"}));
  }
  // Scripts can capture a test's locals by reference, so both handlers are removed before the base
  // fixture is torn down.
  void TearDown() override {
    SetDialogHandler({});
    SetFileDialogHandler({});
    ShellTest::TearDown();
  }
  // Runs a defaults command with the user's part.
  void Run(int command, DialogHandler user) {
    SetDialogHandler(std::move(user));
    // The script has to run within this call, since the handler is gone on the next line.
    Frame().ExecuteCommand(command);
    SetDialogHandler({});
  }
  SystemDefaults& Settings() { return ncEngine.settings; }
};

TEST_F(DefaultsSheetsTest, ToolDefaultsStoreTheTurnTextsAndKeepTheMillHeightInItsLimits) {
  Settings().DiamondInscribedCircle = 0.5f;
  Run(kToolDefaultsCommand, [](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Tool defaults");
    EXPECT_FALSE(user.Visible(kDlgApplyNow));
    // Numbers appear padded on the right, here to twelve characters, so the comparison includes
    // the blanks.
    EXPECT_EQ(user.Text(4131), "0.50000     ");
    user.Type(4122, "0.25");
    // The script switches to the second page before it types into that page's controls.
    ASSERT_TRUE(user.SelectPage(1));
    user.Type(1049, "10");
    user.Type(1050, "100");
    // The two values typed before it are the limits 10 and 100, so a height of 200 is stored as
    // 100.
    user.Type(1042, "200");
    user.Type(2415, "2");
    user.Type(1076, "1");
    user.Click(kDlgOk);
  });
  EXPECT_FLOAT_EQ(Settings().DiamondNoseRad, 0.25f);
  EXPECT_FLOAT_EQ(Settings().DiamondInscribedCircle, 0.5f);
  EXPECT_FLOAT_EQ(Settings().toolHeight, 100.0f);
  EXPECT_FLOAT_EQ(Settings().toolDia, 2.0f);

  // The limits stored by the first run still hold: 5 lies below 10 and is raised to it.
  Run(kToolDefaultsCommand, [](DialogDriver& user) {
    ASSERT_TRUE(user.SelectPage(1));
    user.Type(1042, "5");
    user.Click(kDlgOk);
  });
  EXPECT_FLOAT_EQ(Settings().toolHeight, 10.0f);

  // Cancel must discard typed text, so the radius stays at the 0.25 stored by the first run.
  Run(kToolDefaultsCommand, [](DialogDriver& user) {
    user.Type(4122, "0.75");
    user.Click(kDlgCancel);
  });
  EXPECT_FLOAT_EQ(Settings().DiamondNoseRad, 0.25f);
}

// Letters, a negative length and a value beyond a length, an angle or a
// feed a machinist would give are refused with the exchange's prompt on
// either page, and the sheet stays open; angles and axis components take
// either sign.
TEST_F(DefaultsSheetsTest, ToolDefaultsRefuseWhatIsNoNumberInItsRange) {
  const std::string number = "Please enter a number.";
  const std::string length = "Please enter a number between 0 and 10000.";
  const std::string angle = "Please enter a number between -360 and 360.";
  // The prompt depends on why the text fails. "1e39" is beyond the range of a float and gets the
  // plain number prompt, while "10000.5" is a valid number outside the limits and gets the range
  // prompt.
  struct Case {
    int page, control;
    const char* typed;
    std::string prompt;
  } cases[] = {{0, 4122, "abc", number},  {0, 4122, "-1", length},    {0, 4131, "1e39", number},
               {0, 4131, "10000.5", length}, {0, 4128, "361", angle}, {1, 1076, "abc", number},
               {1, 1076, "-1", length},   {1, 1042, "1e39", number},   {1, 1050, "-5", length},
               {1, 1041, "-400", angle},  {1, 1051, "2e6", "Please enter a number between 0 and 1e+06."}};
  const SystemDefaults before = Settings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Boxes from the previous case are dropped so that one refusal can be counted as exactly one
    // box.
    boxes.shown.clear();
    Run(kToolDefaultsCommand, [&](DialogDriver& user) {
      ASSERT_TRUE(user.SelectPage(c.page));
      user.Type(c.control, c.typed);
      user.Click(kDlgOk);
      // A refused OK leaves the sheet open, so the script has to end it with Cancel.
      EXPECT_FALSE(user.Ended());
      user.Click(kDlgCancel);
    });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.prompt);
  }
  EXPECT_FLOAT_EQ(Settings().DiamondNoseRad, before.DiamondNoseRad);
  EXPECT_FLOAT_EQ(Settings().toolDia, before.toolDia);
  // The counterpart to the refusals: negative values are accepted for an angle and for an axis
  // component.
  Run(kToolDefaultsCommand, [](DialogDriver& user) {
    user.Type(4128, "-30");
    ASSERT_TRUE(user.SelectPage(1));
    user.Type(1046, "-1");
    user.Click(kDlgOk);
  });
  EXPECT_FLOAT_EQ(Settings().DiamondMountAngle, -30.0f);
  EXPECT_FLOAT_EQ(Settings().toolAxisX, -1.0f);
}

// Each page writes a value only when it meets the page's condition.
TEST_F(DefaultsSheetsTest, SystemDefaultsPagesStoreOnlyValuesThatMeetTheirConditions) {
  // Several rows sit on either side of a limit: 1071 refuses 10 and stores 11, 1094 refuses -0.5
  // and stores 0, and 2414 refuses 1 and stores 2.
  struct Case {
    int page;
    int control;
    const char* typed;
    bool stored;
  } cases[] = {
      {kGraphicsPage, 4143, "60", false}, {kGraphicsPage, 4143, "65", true},  {kGraphicsPage, 1077, "0", false},
      {kGraphicsPage, 1077, "0.002", true}, {kGraphicsPage, 1067, "-1", false}, {kMiscPage, 1074, "1.5", false},
      {kMiscPage, 1074, "0", false},        {kMiscPage, 1074, "1", true},       {kMiscPage, 2413, "0", false},
      {kMiscPage, 2414, "1", false},        {kMiscPage, 2414, "2", true},       {kMiscPage, 1071, "10", false},
      {kMiscPage, 1071, "11", true},        {kMiscPage, 1094, "-0.5", false},   {kMiscPage, 1094, "0", true},
      {kMiscPage, 1075, "0", true},         {kMiscPage, 1142, "0", false},
  };
  // Maps a control to the setting it edits, so one loop can check fields of different types as
  // double. A control added to the table needs a case here too.
  const auto value = [this](int control) -> double {
    const SystemDefaults& s = Settings();
    switch (control) {
      case 4143: return s.TurnRevSides;
      case 1077: return s.CircInterpTolr;
      case 1067: return s.GammaTolr;
      case 1074: return s.FitFraction;
      case 2413: return s.SelectRadius;
      case 2414: return s.MarkerRadius;
      case 1071: return s.WindowRotateSize;
      case 1094: return s.BboxOffset;
      case 1075: return s.HolderThick;
      case 1142: return s.CutterThick;
    }
    return -999;
  };
  for (const Case& c : cases) {
    // All the settings are preset again for each case, otherwise a value stored by one case would
    // become the starting point of the next.
    Settings().TurnRevSides = 90;
    Settings().CircInterpTolr = Settings().GammaTolr = 0.5f;
    Settings().FitFraction = 0.8f;
    Settings().SelectRadius = 4;
    Settings().MarkerRadius = 3;
    Settings().WindowRotateSize = 50;
    Settings().BboxOffset = 0.1f;
    Settings().HolderThick = Settings().CutterThick = 0.3f;
    // Has to be read after the presets and before the sheet runs, as it is the value expected when
    // the typed one is refused.
    const double before = value(c.control);
    Run(kSystemDefaultsCommand, [&c](DialogDriver& user) {
      ASSERT_TRUE(user.SelectPage(c.page));
      user.Type(c.control, c.typed);
      user.Click(kDlgOk);
    });
    double typed = 0.0;
    std::sscanf(c.typed, "%lf", &typed);
    // Settings held as float differ slightly from the typed double, 0.002 for example, hence the
    // tolerance.
    EXPECT_NEAR(value(c.control), c.stored ? typed : before, 1e-6) << c.control << " " << c.typed;
  }
}

TEST_F(DefaultsSheetsTest, FilePageCleansTheExtensionListsAndKeepsEmptyFieldsOut) {
  Settings().LogFile = directory.File("session.out");
  // Answers the directory choice with a full path that ends in the placeholder name "Junk"; the
  // sheet must strip that name and keep /work/parts.
  SetFileDialogHandler([](const FileDialogRequest& request) {
    EXPECT_EQ(request.title, "Select Directory");
    EXPECT_EQ(request.fileName, "Junk");
    FileDialogAnswer answer;
    answer.ok = true;
    answer.path = "/work/parts/Junk";
    return answer;
  });
  Run(kSystemDefaultsCommand, [](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Kolbrane System Defaults");
    EXPECT_EQ(user.Text(kDlgApplyNow), "Reset");
    EXPECT_TRUE(user.Enabled(kDlgApplyNow));
    // Mixed case and stray blanks must come out as "apt,cl,acl", in the order typed.
    user.Type(1078, "  APT, CL ,Acl ");
    // An emptied field is not stored, so LogFile keeps its value after OK.
    user.Type(4140, "");
    user.Click(1097);
    user.Click(1159);
    EXPECT_EQ(user.Text(1029), "/work/parts");
    user.Click(kDlgOk);
  });
  EXPECT_EQ(Settings().AptExtensions, "apt,cl,acl");
  EXPECT_EQ(Settings().LogFile, directory.File("session.out"));
  EXPECT_EQ(Settings().DefaultDir, "/work/parts");
  EXPECT_EQ(shellSettings.UseLastDir, 0);
}

TEST_F(DefaultsSheetsTest, SixteenBitSizesAboveTheirRangeAreRefused) {
  Settings().SelectRadius = 4;
  Run(kSystemDefaultsCommand, [](DialogDriver& user) {
    ASSERT_TRUE(user.SelectPage(kMiscPage));
    // 40000 does not fit a signed 16-bit value, whose largest is 32767; the old radius of 4 must
    // survive instead of a wrapped number.
    user.Type(2413, "40000");
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
    user.Click(kDlgCancel);
  });
  EXPECT_EQ(Settings().SelectRadius, 4);
  EXPECT_FALSE(boxes.shown.empty());
}

TEST_F(DefaultsSheetsTest, ResetAnsweredWithCancelChangesNothing) {
  Settings().FitFraction = 0.5f;
  Settings().LogFile = directory.File("session.out");
  // Queued before the sheet opens, as the question appears while the script is clicking.
  boxes.answers = {kIdCancel};
  Run(kSystemDefaultsCommand, [](DialogDriver& user) {
    user.Click(kDlgApplyNow);
    // Refusing the question does not close the sheet, so it needs a Cancel of its own.
    user.Click(kDlgCancel);
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "This action will reset all the system defaults to predetermined values from the manufacturer. Do you "
            "wish to continue ?");
  EXPECT_EQ(boxes.shown[0].style, kMbOkCancel | kMbIconQuestion);
  EXPECT_FLOAT_EQ(Settings().FitFraction, 0.5f);
  EXPECT_EQ(Settings().LogFile, directory.File("session.out"));
}

// Reset puts back every default at once, the directories, session file
// and extension lists too, and shows it on every page, so that OK
// afterwards cannot write back what a page showed before.
TEST_F(DefaultsSheetsTest, ResetShowsTheDefaultsOnEveryPageAndOkKeepsThem) {
  SystemDefaults defaults{};
  SetBuiltInDefaults(defaults);
  // Half the default and ten sides more than the default are certain to differ from it, provided
  // the first is not zero, so an unchanged value cannot pass as a reset one.
  Settings().FitFraction = defaults.FitFraction / 2;
  Settings().TurnRevSides = defaults.TurnRevSides + 10;
  Settings().AptExtensions = "tap";
  Settings().LogFile = directory.File("session.out");
  Run(kSystemDefaultsCommand, [&](DialogDriver& user) {
    // Visiting the pages before the reset makes them hold the old values; the reset must then
    // refresh them, or OK would store the old text again.
    ASSERT_TRUE(user.SelectPage(kMiscPage));
    ASSERT_TRUE(user.SelectPage(kGraphicsPage));
    user.Click(kDlgApplyNow);
    std::string sides = std::to_string(defaults.TurnRevSides);
    // The field pads its number to seven characters, so the expected text is padded alike.
    sides.resize(7, ' ');
    EXPECT_EQ(user.Text(4143), sides);
    user.Click(kDlgOk);
  });
  EXPECT_FLOAT_EQ(Settings().FitFraction, defaults.FitFraction);
  EXPECT_EQ(Settings().TurnRevSides, defaults.TurnRevSides);
  EXPECT_EQ(Settings().AptExtensions, "apt,cl,acl");
  EXPECT_NE(Settings().LogFile.find("kolbrane.out"), std::string::npos);
}

TEST_F(DefaultsSheetsTest, AChangedGraphicsModeIsAnnouncedAndKeptForTheNextStart) {
  // The announcement depends on a difference from the mode in use, so that mode is fixed before
  // the click changes the setting.
  ncEngine.colorModeInUse = 0;
  Run(kSystemDefaultsCommand, [](DialogDriver& user) {
    ASSERT_TRUE(user.SelectPage(kGraphicsPage));
    user.Click(1070);
    user.Click(kDlgOk);
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "The graphics mode has been changed.\n Please exit and restart Kolbrane to activate the new graphics mode.");
  // The profile is read after the close request, since the changed mode has to be written out for
  // the next start.
  Frame().SendCloseRequest();
  EXPECT_NE(Profile().find("ColorMode=1"), std::string::npos);
}

// A change made in the sheets is in the profile after exit and back in
// the settings at the next start; so is a graphics mode nobody changed.
TEST_F(DefaultsSheetsTest, ChangesAndTheGraphicsModeSurviveARestart) {
  Run(kSystemDefaultsCommand, [](DialogDriver& user) {
    ASSERT_TRUE(user.SelectPage(kMiscPage));
    user.Type(1074, "0.625");
    user.Click(kDlgOk);
  });
  Frame().SendCloseRequest();
  // The first application is destroyed before its profile is edited, so it cannot write over the
  // edit.
  application.reset();
  std::string profile = Profile();
  const std::size_t mode = profile.find("ColorMode=0");
  ASSERT_NE(mode, std::string::npos);
  // 11 is the length of "ColorMode=0"; only the digit changes.
  profile.replace(mode, 11, "ColorMode=1");
  directory.Write("kolbrane.ini", ToBytes(profile));

  // Replaces the value left in memory, so 0.625 can come back only from the profile.
  Settings().FitFraction = 0.9f;
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_FLOAT_EQ(Settings().FitFraction, 0.625f);
  Frame().SendCloseRequest();
  // The second run never opened the sheet, so the mode read at start-up must be written back as it
  // was.
  EXPECT_NE(Profile().find("ColorMode=1"), std::string::npos);
}

}  // namespace
