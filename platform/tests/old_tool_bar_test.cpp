/*
 * Checks a tool bar whose buttons act through the frame's command table. The fixture creates the
 * frame, then the bar, loads its bitmap and sets two layouts, one for lying and one for standing.
 * Update handlers decide the state of a button when UpdateCommandUi runs, and a click works only
 * on an enabled one.
 */
#include "platform/old_tool_bar.h"

#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/mdi_frame.h"
#include "platform/tests/support/qt_test_application.h"
#include "resources/bar_bitmaps.h"

namespace {

// Commands whose texts the string table holds.
constexpr int kStart = 32864;  // "...\nStart"
constexpr int kStop = 32873;
constexpr int kRecord = 32874;
constexpr int kLater = 32836;  // no handler
constexpr int kBar = 59398;
constexpr int kCombo = 32892;

class OldToolBarTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    ASSERT_TRUE(frame.CreateFrame("Test", {}));
    application.SetMainWindow(&frame);
    ASSERT_TRUE(frame.CreateControlBar(kBar, "Simulation/Solid"));
    bar = frame.ToolBar(kBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->LoadBitmap(kSimulationBarBitmap));
    frame.AddBarComboBox(kBar, kCombo, 150);
    // An id of 0 makes a gap or separator, and the entry with kCombo holds the place of the combo
    // box. The first list has 8 entries, the second, for a standing bar, has 6 and leaves the
    // combo box out.
    bar->SetButtons({{kStart}, {0, 12}, {0, 150, kCombo}, {0, 12}, {kStop}, {0}, {kRecord}, {kLater}},
                    {{kStart}, {0}, {kStop}, {0}, {kRecord}, {kLater}});
  }

  PlatformApplication application{{}};
  PlatformMdiFrame frame;
  COldToolBar* bar = nullptr;
};

TEST_F(OldToolBarTest, ButtonsTakeTheirImagesTipsAndPromptsInOrder) {
  // This bitmap number is refused, and the images already loaded stay in use, as the loop shows.
  EXPECT_FALSE(bar->LoadBitmap(114));
  int image = 0;
  for (const int command : {kStart, kStop, kRecord, kLater}) {
    const BarButtonState state = bar->ButtonState(command);
    // Images are counted over the command buttons only: gaps and the combo box use none, so the
    // four commands get 0 to 3.
    EXPECT_TRUE(state.present) << command;
    EXPECT_EQ(state.image, image++) << command;
  }
  EXPECT_EQ(bar->ButtonState(kStart).tip, "Start");
  EXPECT_EQ(bar->ButtonState(kStart).prompt, "Start or continue the simulation");
  bar->SetToolTips(false);
  EXPECT_EQ(bar->ButtonState(kStart).tip, "");
  EXPECT_EQ(bar->ButtonState(kStart).prompt, "");
  EXPECT_FALSE(bar->ButtonState(1).present);
}

// The states an update handler gives, and what a click then does.
TEST_F(OldToolBarTest, UpdatesEnableCheckAndMarkButtonsIndeterminate) {
  int started = 0;
  int stopped = 0;
  // A check value of 2 means indeterminate, which the button reports separately from checked.
  int recordCheck = 2;
  bool stopEnabled = false;
  frame.Commands().Add(kStart, [&] { ++started; }, [](CommandUi& ui) { ui.SetCheck(1); });
  frame.Commands().Add(kStop, [&] { ++stopped; }, [&](CommandUi& ui) { ui.Enable(stopEnabled); });
  frame.Commands().Add(kRecord, [&] { recordCheck = 1; }, [&](CommandUi& ui) { ui.SetCheck(recordCheck); });
  frame.UpdateCommandUi();

  struct Expect {
    int command;
    bool enabled;
    bool checked;
    bool indeterminate;
  } expects[] = {{kStart, true, true, false},
                 {kStop, false, false, false},
                 {kRecord, true, false, true},
                 {kLater, false, false, false}};
  for (const Expect& e : expects) {
    const BarButtonState state = bar->ButtonState(e.command);
    EXPECT_EQ(state.enabled, e.enabled) << e.command;
    EXPECT_EQ(state.checked, e.checked) << e.command;
    EXPECT_EQ(state.indeterminate, e.indeterminate) << e.command;
  }

  // Neither click runs a handler: kStop is disabled by its update handler and kLater has no
  // handler.
  bar->Click(kStop);
  bar->Click(kLater);
  EXPECT_EQ(stopped, 0);
  stopEnabled = true;
  frame.UpdateCommandUi();
  bar->Click(kStop);
  bar->Click(kStart);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(started, 1);

  // An indeterminate check box becomes checked on its first click.
  bar->Click(kRecord);
  EXPECT_FALSE(bar->ButtonState(kRecord).indeterminate);
  EXPECT_TRUE(bar->ButtonState(kRecord).checked);
  // The click's handler set recordCheck to 1, so the update confirms the checked state instead of
  // undoing it.
  frame.UpdateCommandUi();
  EXPECT_TRUE(bar->ButtonState(kRecord).checked);
}

TEST_F(OldToolBarTest, StandingAtASideShowsTheOtherLayoutWithoutTheComboBox) {
  QToolBar& widget = bar->Widget();
  frame.Window().show();
  EXPECT_FALSE(bar->IsVertical());
  EXPECT_EQ(widget.actions().size(), 8);

  // Adding a bar that the window already has moves it to the new side, and the bar changes its
  // layout in response.
  frame.Window().addToolBar(Qt::LeftToolBarArea, &widget);
  EXPECT_TRUE(bar->IsVertical());
  EXPECT_EQ(widget.actions().size(), 6);
  EXPECT_TRUE(bar->ButtonState(kRecord).present);

  frame.Window().addToolBar(Qt::TopToolBarArea, &widget);
  EXPECT_EQ(widget.actions().size(), 8);
}

TEST_F(OldToolBarTest, ColumnsMakeAPaletteOfTheButtons) {
  bar->SetColumns(2);
  EXPECT_EQ(bar->Columns(), 2);
  // The buttons now sit together in one widget, which the tool bar counts as a single action; they
  // are still found by command and still updated.
  EXPECT_EQ(bar->Widget().actions().size(), 1);
  for (const int command : {kStart, kStop, kRecord, kLater}) EXPECT_TRUE(bar->ButtonState(command).present);
  frame.Commands().Add(kStop, [] {});
  frame.UpdateCommandUi();
  EXPECT_TRUE(bar->ButtonState(kStop).enabled);
}

}  // namespace
