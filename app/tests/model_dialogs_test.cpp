/*
 * Plays a user's part in the shell's dialogs through scripts that type, click and press keys, then
 * checks what reached the engine's shared state, the section plane or the caller's own record. A
 * test names a menu command and a script for its dialog, or builds the dialog itself and runs it
 * modally; in both cases the script is installed before the dialog opens. Refusals show up as
 * texts in the fixture's list of message boxes, with the dialog still open. The section dialog is
 * modeless, so its test drives the open window directly, and the memory figures are checked
 * without a running shell.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/model_dialogs.h"
#include "app/dialogs/section_dlg.h"
#include "app/dialogs/small_dialogs.h"
#include "app/main_frame_menu.h"
#include "app/system_memory.h"
#include "app/tests/support/shell_fixture.h"
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "platform/dialog_script.h"
#include "platform/status_panes.h"
#include "verify/solids/model_placement.h"
#include "verify/view/section_clip.h"
#include "verify/view/section_plane.h"

namespace {

// Each test begins with a started shell in Setup mode and ends with no dialog script installed.
class ModelDialogsTest : public ShellTest {
 protected:
  // The base fixture must be ready before Start is called on it. A failed assertion here keeps the
  // test's body from running, so no test works on a shell that did not start.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start({"-NOBARS"}));
    ncEngine.engineMode = kNcModeSetup;
  }
  void TearDown() override {
    // Scripts often hold references to locals of the test's body, which are gone by now, so the
    // handler is dropped before the base class takes the shell down.
    SetDialogHandler({});
    ShellTest::TearDown();
  }
  // Runs a command with a script playing the user's part in its dialog.
  void RunWith(int command, const std::function<void(DialogDriver&)>& script) {
    // The script stays installed after the command returns; the next call replaces it.
    SetDialogHandler(script);
    // A failure here leaves only this helper, not the test that called it, so the test's own
    // checks still run.
    ASSERT_TRUE(Frame().Commands().Execute(command)) << command;
  }
  // Counts stock and fixtures alike, since both hang in the one list; an empty list gives 0.
  static int SolidCount() {
    int count = 0;
    for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) ++count;
    return count;
  }
  // The six values are one corner's x, y, z and then the other corner's, while the control numbers
  // run axis by axis: 2107 and 2108 are the two Z fields, for example. The table of ids turns the
  // one order into the other.
  static void TypeBox(DialogDriver& d, const char* const (&values)[6]) {
    const int ids[6] = {2103, 2105, 2107, 2104, 2106, 2108};
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(d.Type(ids[i], values[i]));
  }
};

// The list grows from none to a stock and a fixture, and then keeps its length through a Cancel
// and a Modify. Enter and a click on button 1 are both used to confirm.
TEST_F(ModelDialogsTest, ABoxIsAddedAndTheOfferedSolidReplacedOnlyByModify) {
  RunWith(kCmdStockBox, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Create Box");
    EXPECT_FALSE(d.Enabled(4166));  // nothing to replace yet
    TypeBox(d, {"0", "0", "0", "40", "30", "10"});
    d.PressEnter();
  });
  RunWith(kCmdFixtureBox, [](DialogDriver& d) {
    TypeBox(d, {"-5", "-5", "-5", "0", "0", "0"});
    d.Click(1);
  });
  ASSERT_EQ(SolidCount(), 2);
  // The fourth value is the second corner's x. The fixture typed 0 there and the stock before it
  // 40, so a 0 shows the fixture's values.
  EXPECT_FLOAT_EQ(ncEngine.boxCorners[3], 0);

  // Nothing selected: the last solid is offered; Cancel leaves it selected.
  RunWith(kCmdStockBox, [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(4166));
    d.PressEscape();
  });
  EXPECT_EQ(SolidCount(), 2);
  // The solid on offer is the end of the list, not its head, so the list is walked until a node
  // has no next.
  pslist* last = ncEngine.solids->next != nullptr ? ncEngine.solids->next : ncEngine.solids;
  while (last->next != nullptr) last = last->next;
  EXPECT_EQ(last->selected, 1);

  // Modify replaces it.
  RunWith(kCmdStockBox, [](DialogDriver& d) {
    TypeBox(d, {"1", "1", "1", "2", "2", "2"});
    d.Click(4166);
  });
  // Confirming with OK would have made a third solid; Modify takes the old one out as it puts the
  // new one in.
  EXPECT_EQ(SolidCount(), 2);
}

// An APT program opened in Setup brings its own stock and fixtures in
// place of those made in the window, and the status bar says how many
// were dropped; one that drops nothing made in the window says nothing of
// it.
TEST_F(ModelDialogsTest, AProgramOpenedSaysItDroppedTheFixtureMadeInTheWindow) {
  RunWith(kCmdFixtureBox, [](DialogDriver& d) {
    TypeBox(d, {"-5", "-5", "-5", "0", "0", "0"});
    d.Click(1);
  });
  ASSERT_EQ(SolidCount(), 1);
  const std::string program = WriteProgram("part.apt");
  ASSERT_NE(application->OpenDocumentFile(program), nullptr);
  EXPECT_EQ(SolidCount(), 1) << "the program's stock alone";
  // There was one solid before the open too, so the count alone cannot tell the program's stock
  // from the fixture it replaces; the type can.
  EXPECT_EQ(ncEngine.solids->solidType, kNcSolidStock);
  const std::string dropped =
      "1 solid(s) made in this window dropped: an opened program brings its own stock and fixtures.";
  // A backward search that starts at position 0 can match only there, so this asks that the pane
  // begin with the message and allows more text after it.
  EXPECT_EQ(Frame().StatusBar().PaneText(0).rfind(dropped, 0), 0u) << Frame().StatusBar().PaneText(0);
  // This time the only solid to go is the stock the first open brought, which was not made in the
  // window, so the message must be absent.
  ASSERT_NE(application->OpenDocumentFile(program), nullptr);
  EXPECT_EQ(Frame().StatusBar().PaneText(0).find("dropped"), std::string::npos) << Frame().StatusBar().PaneText(0);
}

// A program opened after a run brings its own stock whichever mode it is
// opened in: the next run cuts that stock, not the part the run before
// left, and solids made in the window are said to be dropped.
TEST_F(ModelDialogsTest, AProgramOpenedAfterARunCutsItsOwnStockInEveryMode) {
  const std::string first = WriteProgram("part.apt");
  // Its block lies beside the first program's: its rapid plunge is found
  // only in its own stock.
  directory.Write("beside.apt", ToBytes("PARTNO BESIDE\nUNITS/MM\nBOX/120,15,-5,40,30,10\nLOADTL/1\n"
                                        "CUTTER/6,0,0,0,0,0,30\nRAPID\nGOTO/105,5,5\nRAPID\nGOTO/105,5,-2\n"
                                        "GOTO/105,5,5\nFINI\n"));
  const std::string dropped =
      "1 solid(s) made in this window dropped: an opened program brings its own stock and fixtures.";
  // The answer also sets the mode expected after the open: kIdNo means still in Simulation, any
  // other value means Setup. In the last case no question comes up, so its kIdOk serves only that
  // second purpose.
  struct Case {
    const char* name;
    bool modelStock;    // a stock made with the Model menu besides the program's
    bool backToSetup;   // Simulate > Setup before the open
    int answer;         // to the question whether to change to Setup
  };
  const Case cases[] = {
      {"after a run, staying in Simulation", false, false, kIdNo},
      {"after a run, changing to Setup", false, false, kIdYes},
      {"after a Model-menu stock and a run, staying in Simulation", true, false, kIdNo},
      {"after a Model-menu stock and a run, from Setup", true, true, kIdOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ends in Simulation. Going back to Setup gives each case the same start, and
    // an open made in Setup puts no question that would need an answer.
    Frame().OnSetupOrSimulate(kCmdSetupMode);
    ASSERT_NE(application->OpenDocumentFile(first), nullptr);
    if (c.modelStock) {
      RunWith(kCmdStockBox, [](DialogDriver& d) {
        TypeBox(d, {"-50", "-50", "-10", "-40", "-40", "0"});
        d.Click(1);
      });
      // The program's own stock and the one just made; only the second is counted by the message
      // about dropped solids.
      ASSERT_EQ(SolidCount(), 2);
    }
    ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
    ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
    // The open below has to follow a finished run, or the case would not test what its name says.
    ASSERT_EQ(ncEngine.runFinished, 1);
    if (c.backToSetup) Frame().OnSetupOrSimulate(kCmdSetupMode);

    // Emptied just before the open, so that the count below holds the boxes of this open alone.
    boxes.shown.clear();
    boxes.answers = {c.answer};
    ASSERT_NE(application->OpenDocumentFile(directory.File("beside.apt")), nullptr);
    EXPECT_EQ(boxes.shown.size(), c.backToSetup ? 0u : 1u) << "the question whether to change to Setup";
    EXPECT_EQ(InSetupMode(), c.answer != kIdNo);
    const std::string note = Frame().StatusBar().PaneText(0);
    // The note must appear exactly when a Model menu stock was there to drop, whether or not the
    // mode changed.
    EXPECT_EQ(note.find(dropped) != std::string::npos, c.modelStock) << note;
    ASSERT_EQ(SolidCount(), 1);
    EXPECT_EQ(ncEngine.solids->solidType, kNcSolidStock);
    // The block is 40 long in x about its centre at 120, so its low corner is 120 - 20 = 100. This
    // tells it from the first program's stock.
    EXPECT_FLOAT_EQ(static_cast<const BoxPrimitive*>(ncEngine.solids->primitive)->first[0], 100);

    // Where the question was answered with No the shell is in Simulation already; only the other
    // cases have to change before they can run.
    if (InSetupMode()) {
      ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
    }
    ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
    ASSERT_EQ(ncEngine.runFinished, 1);
    const std::string end = Frame().StatusBar().PaneText(0);
    // The block's top is at -5 + 5 = 0, so the rapid move to z -2 at 105,5 enters material and is
    // the one error. Against the first program's stock the same move would meet nothing and the
    // count would differ.
    EXPECT_EQ(end.rfind("End of simulation file: 1 error found", 0), 0u) << end;
  }
}

// Values the engine would refuse keep the dialog open with the message,
// so nothing is given up for them: the box offered for replacement stays
// until a box of good values replaces it, and Cancel keeps it.
TEST_F(ModelDialogsTest, ARefusedValueKeepsTheDialogOpenAndTheStockItWouldReplace) {
  RunWith(kCmdStockBox, [](DialogDriver& d) {
    TypeBox(d, {"0", "0", "0", "40", "30", "10"});
    d.PressEnter();
  });
  ASSERT_EQ(SolidCount(), 1);
  RunWith(kCmdStockBox, [this](DialogDriver& d) {
    // Both Z fields hold 0, so the box is flat; the other two dimensions are good.
    TypeBox(d, {"0", "0", "0", "40", "30", "0"});
    // Both ways of confirming are tried on the same bad values, as Modify could otherwise give up
    // the old solid before the new one is found to be refused.
    for (const int button : {4166, 1}) {  // Modify, OK
      ASSERT_TRUE(d.Click(button));
      EXPECT_FALSE(d.Ended()) << button;
      ASSERT_FALSE(boxes.shown.empty());
      EXPECT_EQ(boxes.shown.back().text, "Box has a zero Z dimension. Cannot create");
      EXPECT_EQ(SolidCount(), 1);
    }
    // Only the bad field is typed again. The other five keep their text through the two refusals,
    // so this one change makes the box good.
    ASSERT_TRUE(d.Type(2108, "12"));
    d.Click(4166);
    EXPECT_TRUE(d.Ended());
  });
  ASSERT_EQ(SolidCount(), 1);
  // The 12 shows that the solid in the list is the new one; the count of 1 would hold for the old
  // stock as well.
  EXPECT_FLOAT_EQ(static_cast<const BoxPrimitive*>(ncEngine.solids->primitive)->second[2], 12);

  // The two refusals above are still in the list, so the cylinder's message is counted from here.
  const std::size_t shown = boxes.shown.size();
  RunWith(kCmdStockCylinder, [this, shown](DialogDriver& d) {
    // The seven values go to consecutive controls, 1019 to 1025. The last is the diameter, and its
    // 0 is what gets refused; the 20 before it is a good value.
    const char* values[7] = {"0", "0", "0", "0", "0", "20", "0"};
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(d.Type(1019 + i, values[i]));
    d.Click(1);
    EXPECT_FALSE(d.Ended());
    ASSERT_EQ(boxes.shown.size(), shown + 1);
    EXPECT_EQ(boxes.shown.back().text, "Cylinder has a zero diameter: Cannot create");
    d.PressEscape();
  });
  EXPECT_EQ(SolidCount(), 1);
}

// Letters, a negative offset and values out of a field's range are refused
// with the exchange's prompt; the dialog stays open and makes nothing.
TEST_F(ModelDialogsTest, TheBoxRefusesWhatIsNoNumberInItsRange) {
  // 1e39 is written as a number but exceeds the largest float, about 3.4e38, so it gets the same
  // prompt as letters. The offset's -1 and 60000 lie on either side of its range of 0 to 50000.
  struct Case {
    int control;
    const char* typed;
    const char* prompt;
  } cases[] = {{2103, "abc", "Please enter a number."},
               {2108, "1e39", "Please enter a number."},
               {2110, "-1", "Please enter a number between 0 and 50000."},
               {2110, "60000", "Please enter a number between 0 and 50000."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.shown.clear();
    RunWith(kCmdStockBox, [&](DialogDriver& d) {
      // A good box is typed first, so the field changed next is the only one that can be refused.
      TypeBox(d, {"0", "0", "0", "40", "30", "10"});
      ASSERT_TRUE(d.Type(c.control, c.typed));
      d.Click(1);
      EXPECT_FALSE(d.Ended());
      d.PressEscape();
    });
    // One box for the refused click and none for the Escape after it.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.prompt);
    EXPECT_EQ(SolidCount(), 0);
  }
}

TEST_F(ModelDialogsTest, BoundingBoxIsRefusedWhileProgramsAreReadDuringTheRun) {
  // Set by hand to stand for a program read as it runs; the bounding box button, 2100, must then
  // be disabled.
  ncEngine.runTimeRead = 1;
  RunWith(kCmdStockBox, [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(2100));
    d.PressEscape();
  });
  // Cleared so that the same button is seen enabled in the cylinder's dialog, and because the
  // engine's state is shared.
  ncEngine.runTimeRead = 0;
  RunWith(kCmdStockCylinder, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Create Cylinder");
    EXPECT_TRUE(d.Enabled(2100));
    EXPECT_FALSE(d.Enabled(4166));
    ASSERT_TRUE(d.Type(1025, "60000"));  // above the largest diameter
    d.PressEnter();
    EXPECT_FALSE(d.Ended());
    // The dialog survived the refusal, so the same script can correct the diameter and fill in the
    // rest.
    ASSERT_TRUE(d.Type(1025, "8"));
    for (int id : {1019, 1020, 1021, 1022, 1023}) d.Type(id, "0");
    d.Type(1024, "20");
    d.PressEnter();
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(SolidCount(), 1);
  // Index 6 is the seventh value, the diameter: the corrected 8 was stored, not the refused 60000.
  EXPECT_FLOAT_EQ(ncEngine.cylinderValues[6], 8);
}

TEST_F(ModelDialogsTest, ScaleChoicesFillTheFactorAndTypingChoosesOther) {
  // Built directly because the Scale command does not open its dialog while no solid is selected.
  ScaleDlg dialog;
  SetDialogHandler([](DialogDriver& d) {
    EXPECT_EQ(d.Check(1087), 1);
    EXPECT_EQ(d.Text(1084), "1.0");
    // The two fixed choices are inverse to each other: 25.4, and 1 / 25.4 = 0.03937008.
    d.Click(1085);
    EXPECT_EQ(d.Text(1084), "25.4");
    d.Click(1086);
    EXPECT_EQ(d.Text(1084), "0.03937008");
    // Moves the mark off Other (1087) first; otherwise the check after typing would pass even if
    // typing did not move it.
    d.Click(1085);
    d.Type(1084, "2.5");
    EXPECT_EQ(d.Check(1087), 1);
    EXPECT_EQ(d.Text(1084), "2.5");
    d.PressEnter();
  });
  EXPECT_EQ(dialog.DoModal(), kDlgOk);
  EXPECT_FLOAT_EQ(ncModelPlacement.scaleFactor, 2.5f);
}

TEST_F(ModelDialogsTest, RotateRefusesAnAngleOutsideAFullTurn) {
  // Put there before the dialog exists, to show that its constructor sets the axis back to x and
  // does not keep the last one used.
  ncModelPlacement.typedAxis = 'z';
  RotateDlg dialog;
  EXPECT_EQ(ncModelPlacement.typedAxis, 'x');
  SetDialogHandler([](DialogDriver& d) {
    d.Click(4109);
    // 400 is more than a full turn and is refused; -90 is taken, so an angle may be negative.
    d.Type(4103, "400");
    d.PressEnter();
    EXPECT_FALSE(d.Ended());
    d.Type(4103, "-90");
    d.PressEnter();
  });
  EXPECT_EQ(dialog.DoModal(), kDlgOk);
  EXPECT_FLOAT_EQ(ncModelPlacement.typedAngle, -90);
  EXPECT_EQ(ncModelPlacement.typedAxis, 'y');
}

// No solid exists here, so nothing can be selected. The commands still count as executed, which
// RunWith asserts, but their scripts must not run.
TEST_F(ModelDialogsTest, ModelMovesAskForASelectionFirst) {
  for (int command : {kCmdTranslate, kCmdRotate, kCmdScale}) {
    // The script sets this only if a dialog opens; it is the test's one sign of that.
    bool opened = false;
    RunWith(command, [&](DialogDriver&) { opened = true; });
    EXPECT_FALSE(opened) << command;
  }
}

TEST_F(ModelDialogsTest, ClRangeShowsOpenEndsAndStoresTypedOnes) {
  // An end of -1 is open, and the dialog shows it as a word in place of a number.
  ncEngine.clRangeLow = ncEngine.clRangeHigh = -1;
  RunWith(kCmdClRange, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(2403), "First");
    EXPECT_EQ(d.Text(2407), "Last");
    d.Type(2403, "10");
    d.Type(2407, "20");
    d.PressEnter();
  });
  EXPECT_EQ(ncEngine.clRangeLow, 10);
  EXPECT_EQ(ncEngine.clRangeHigh, 20);
  RunWith(kCmdClRange, [](DialogDriver& d) {
    EXPECT_EQ(d.Text(2403), "10");
    // Puts both fields back to their words at once; the engine gets its two -1 values only when
    // Enter confirms.
    d.Click(1045);
    EXPECT_EQ(d.Text(2403), "First");
    EXPECT_EQ(d.Text(2407), "Last");
    d.PressEnter();
  });
  EXPECT_EQ(ncEngine.clRangeLow, -1);
  EXPECT_EQ(ncEngine.clRangeHigh, -1);
}

// Each end takes a whole number or its open end's word, in any case; any
// other text is refused as an integer field refuses it, and the range
// stays as it was.
TEST_F(ModelDialogsTest, ClRangeRefusesWhatIsNeitherANumberNorAnOpenEnd) {
  // An empty field is not taken for an open end, digits followed by letters are not cut short to
  // 12, and "First" is refused in the field of the last end because each field knows only its own
  // word.
  const struct {
    int control;
    const char* typed;
  } refused[] = {{2403, "abc"}, {2403, "12abc"}, {2403, ""}, {2407, "2.5"}, {2407, "First"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed);
    // Set anew in each round. 3 and 9 differ from the open end's -1 and from what is typed, so a
    // value stored by mistake would show.
    ncEngine.clRangeLow = 3;
    ncEngine.clRangeHigh = 9;
    boxes.shown.clear();
    RunWith(kCmdClRange, [&](DialogDriver& d) {
      ASSERT_TRUE(d.Type(r.control, r.typed));
      d.Click(1);
      EXPECT_FALSE(d.Ended());
      d.PressEscape();
    });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Please enter an integer.");
    EXPECT_EQ(ncEngine.clRangeLow, 3);
    EXPECT_EQ(ncEngine.clRangeHigh, 9);
  }
  RunWith(kCmdClRange, [](DialogDriver& d) {
    // Blanks around the word and small letters are accepted.
    d.Type(2403, " first ");
    d.Type(2407, "12");
    d.PressEnter();
  });
  EXPECT_EQ(ncEngine.clRangeLow, -1);
  EXPECT_EQ(ncEngine.clRangeHigh, 12);
}

TEST_F(ModelDialogsTest, AboutAndMemoryStatusShowTheirFigures) {
  RunWith(kCmdAbout, [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "About Kolbrane");
    EXPECT_EQ(d.Text(33445), "Kolbrane");
    EXPECT_EQ(d.Text(33446), "Version 3.0.4");  // as in the main frame's title
    // The amount depends on the machine the test runs on, so only the text after the number is
    // compared.
    EXPECT_NE(d.Text(32768).find(" KB Free"), std::string::npos);
    d.PressEnter();
  });
  RunWith(kCmdMemoryStatus, [](DialogDriver& d) {
    EXPECT_NE(d.Text(2410).find("% in use"), std::string::npos) << d.Text(2410);
    EXPECT_NE(d.Text(2412).find(" KB"), std::string::npos);
    EXPECT_TRUE(d.Click(32938));
    d.PressEnter();
  });
}

// Figures are picked out by name, and the line that has none of the expected form does not disturb
// the others.
TEST(SystemMemory, MemInfoFiguresAndTheirTexts) {
  const SystemMemory memory = ParseMemInfo(
      "MemTotal:       16000 kB\nMemFree:  100 kB\nMemAvailable:    4000 kB\nSwapTotal: 2048 kB\n"
      "SwapFree: 1024 kB\nCommitLimit: 10000 kB\nCommitted_AS: 12000 kB\nbad line\n");
  EXPECT_EQ(memory.totalPhysical, 16000u);
  // Taken from MemAvailable, not from MemFree with its 100.
  EXPECT_EQ(memory.availablePhysical, 4000u);
  // (16000 - 4000) / 16000 = 75 percent in use.
  EXPECT_EQ(memory.LoadPercent(), 75u);
  EXPECT_EQ(memory.freeSwap, 1024u);
  // 10000 - 12000 would wrap round to a huge unsigned number, so the result stops at 0.
  EXPECT_EQ(memory.AvailableVirtual(), 0u);  // overcommitted
  // Without a total the percentage is 0, where a plain division would be by zero.
  EXPECT_EQ(ParseMemInfo("").LoadPercent(), 0u);
  // Only the %lu is replaced; the percent sign after it is ordinary text and stays.
  EXPECT_EQ(WithNumber("%lu% in use", 42), "42% in use");
  EXPECT_EQ(WithNumber("%lu KB Free", 7), "7 KB Free");
}

// The dialog works on its own copy of the bytes. The first dialog is cancelled after a click and
// must leave the record alone; the second is built from the same record and confirmed.
TEST_F(ModelDialogsTest, CollisionOptionsGoBackToTheRecordOnlyOnOk) {
  std::uint8_t options[kCollisionOptionCount] = {1, 0, 1};
  CollisionOptionsDlg cancelled(options);
  SetDialogHandler([](DialogDriver& d) {
    EXPECT_EQ(d.Check(426), 1);
    EXPECT_EQ(d.Check(420), 0);
    d.Click(420);
    d.PressEscape();
  });
  cancelled.DoModal();
  EXPECT_EQ(options[1], 0);
  CollisionOptionsDlg accepted(options);
  SetDialogHandler([](DialogDriver& d) {
    d.Click(420);
    // The box 405 belongs to the last of the 17 bytes, index 16.
    d.Click(405);
    d.PressEnter();
  });
  accepted.DoModal();
  EXPECT_EQ(options[1], 1);
  EXPECT_EQ(options[16], 1);
  // A box nobody clicked goes back with the value it came with.
  EXPECT_EQ(options[0], 1);
}

// Each pair's box is named by its second group under the row of its
// first ("Tool(s) and" Stock, ...), in the order of the record's bytes.
TEST_F(ModelDialogsTest, CollisionOptionsNameEachPairByItsSecondGroup) {
  std::uint8_t options[kCollisionOptionCount] = {};
  CollisionOptionsDlg dialog(options);
  // The control numbers do not rise with the bytes: 426 belongs to byte 0 and 420 to byte 1. A
  // loop over the numbers in order would mix up the pairs. Inside this test the name hides the
  // fixture's list of message boxes.
  const std::pair<int, const char*> boxes[] = {
      {426, "Stock"}, {420, "Fixtures"}, {421, "Head Components"}, {411, "Axes"},
      {412, "Stock"}, {413, "Fixtures"}, {414, "Head Components"}, {415, "Axes"},
      {416, "Stock"}, {417, "Fixtures"}, {418, "Other Head Components"}, {419, "Axes"},
      {423, "Stock"}, {424, "Fixtures"}, {425, "Other Axes"}, {404, "Discrete"}, {405, "Continous"}};
  SetDialogHandler([&boxes](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Collision Options");
    for (const auto& [id, text] : boxes) EXPECT_EQ(d.Text(id), text) << id;
    d.PressEscape();
  });
  dialog.DoModal();
}

TEST_F(ModelDialogsTest, ThePrintDialogStartsAtBestFitAndTakesOnlySixteenBitScales) {
  NcPrintDialog dialog;
  // -1 stands until a choice is confirmed; after OK it is 1 for the stretch choice and 2 for the
  // scaled one.
  EXPECT_EQ(dialog.Scaling(), -1);
  SetDialogHandler([this](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Print");
    EXPECT_EQ(d.Check(407), 1);
    EXPECT_EQ(d.Check(427), 0);
    EXPECT_EQ(d.Check(428), 0);
    EXPECT_EQ(d.Text(429), "1");
    EXPECT_EQ(d.Text(430), "1");
    d.Click(428);
    d.Type(429, "4");
    // Whole numbers outside the range are answered with the range, anything else with the plain
    // integer prompt. 32768 is the first value too large for a signed 16-bit number, and 32767
    // below is the last that fits.
    const std::pair<const char*, const char*> refused[] = {
        {"0", "Please enter an integer between 1 and 32767."},
        {"-3", "Please enter an integer between 1 and 32767."},
        {"32768", "Please enter an integer between 1 and 32767."},
        {"2.5", "Please enter an integer."},
        {"", "Please enter an integer."},
    };
    for (const auto& [typed, message] : refused) {
      d.Type(430, typed);
      d.PressEnter();
      EXPECT_FALSE(d.Ended()) << typed;
      ASSERT_FALSE(boxes.shown.empty());
      EXPECT_EQ(boxes.shown.back().text, message) << typed;
    }
    d.Type(430, "32767");
    d.PressEnter();
  });
  EXPECT_EQ(dialog.DoModal(), kDlgOk);
  EXPECT_EQ(dialog.Scaling(), 2);
  EXPECT_EQ(dialog.XScale(), 4);
  EXPECT_EQ(dialog.YScale(), 32767);

  // Opened again it starts over; the stretch choice needs no scale.
  SetDialogHandler([](DialogDriver& d) {
    EXPECT_EQ(d.Check(407), 1);
    EXPECT_EQ(d.Text(430), "1");
    d.Click(427);
    d.PressEnter();
  });
  EXPECT_EQ(dialog.DoModal(), kDlgOk);
  EXPECT_EQ(dialog.Scaling(), 1);
  // The 32767 confirmed the first time is not carried into the second opening.
  EXPECT_EQ(dialog.YScale(), 1);
}

}  // namespace

namespace {

class SectionDialogTest : public ShellTest {};

// The plane's position is the picked point plus an offset along the normal, and the offset is what
// the scroll bar changes.
TEST_F(SectionDialogTest, ArrowsStepThePlaneAlongTheUnitNormalAndCancelRemovesIt) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const float picked[3] = {1, 2, 3};
  std::copy(picked, picked + 3, ncSectionPlane.point);
  // Given a length of 2 on purpose: a step along the normal as it stands would be twice as long as
  // one along the unit normal.
  ncSectionPlane.normal[0] = 0, ncSectionPlane.normal[1] = 0, ncSectionPlane.normal[2] = 2;
  Frame().ShowModelessDialog(0);
  ASSERT_TRUE(Frame().IsModelessDialogOpen(0));
  SectionDlg* dialog = nullptr;
  for (PlatformDialog* open : Frame().ModelessDialogs())
    if ((dialog = dynamic_cast<SectionDlg*>(open)) != nullptr) break;
  ASSERT_NE(dialog, nullptr);
  // A modeless dialog has no modal loop to call a script, so the test makes its own driver on the
  // open window.
  DialogDriver d(*dialog);
  EXPECT_EQ(d.Text(3213), "3");
  for (int click = 0; click < 3; ++click) ASSERT_TRUE(d.Scroll(1063, kScrollLineRight));
  // Three steps of 0.1 from z 3 give 3.3. With the normal left at length 2 it would be 3.6.
  EXPECT_NEAR(ncSectionPlane.point[2], 3.3f, 1e-5);
  EXPECT_FLOAT_EQ(ncSectionPlane.point[0], 1);
  EXPECT_EQ(d.Text(1027), "0.300000");
  ASSERT_TRUE(d.Scroll(1063, kScrollThumb, -5000));  // held to the range
  // The offset is held at -20 and counted from the picked point, so z is 3 - 20 = -17, not 20
  // below the 3.3 reached before.
  EXPECT_NEAR(ncSectionPlane.point[2], 3 - 20.0f, 1e-4);
  EXPECT_TRUE(ncSectionChoice.on);

  // Escape both closes the window and turns the section off.
  d.PressEscape();
  EXPECT_FALSE(ncSectionChoice.on);
  EXPECT_FALSE(Frame().IsModelessDialogOpen(0));
}

}  // namespace
