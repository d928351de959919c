/*
 * Checks the main frame: how commands reach their handlers and menu entries, how closing, timers,
 * sizes and placement behave, and how the status bar and document templates work with it. Each
 * test gets a new frame that is registered as the application's main window, which lets idle
 * processing find it. Command states are not live: they change when UpdateCommandUi or idle
 * processing runs the update handlers, so tests call one of them before reading a state.
 */
#include "platform/mdi_frame.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/doc_template.h"
#include "platform/status_panes.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

constexpr int kOpen = 100;
constexpr int kLater = 101;  // in the menu, no handler yet
constexpr int kOption = 102;
constexpr int kSetupOnly = 103;

std::vector<MenuItem> TestMenu() {
  // An entry of empty braces, with neither id nor text, stands between the commands as a
  // separator.
  return {{0, "&File", {{kOpen, "&Open...", {}}, {}, {kLater, "&Later", {}}}},
          {0, "&Options", {{kOption, "&Option", {}}, {kSetupOnly, "&Setup only", {}}}}};
}

class TestFrame : public PlatformMdiFrame {
 public:
  int closeRequests = 0;
  bool allowClose = false;
  std::vector<unsigned> timers;
  std::vector<SizeKind> sizes;

  // Counts each request and passes it on only when allowed; without the base call the window stays
  // open.
  void OnClose() override {
    ++closeRequests;
    if (allowClose) PlatformMdiFrame::OnClose();
  }
  void OnTimer(unsigned id) override { timers.push_back(id); }
  void OnSize(SizeKind kind, int, int) override { sizes.push_back(kind); }
};

class MdiFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    ASSERT_TRUE(frame.CreateFrame("Test", TestMenu()));
    application.SetMainWindow(&frame);
  }

  // Declared before the frame, so it is built first and destroyed last and outlives the frame
  // registered with it.
  PlatformApplication application{{}};
  TestFrame frame;
};

TEST_F(MdiFrameTest, CommandsRouteByIdAndUpdateHandlersSetTheirEntries) {
  int opened = 0;
  bool option = true;
  bool setup = false;
  // No update handler is given: having a handler is enough to enable the entry, while kLater has
  // none and stays disabled.
  frame.Commands().Add(kOpen, [&] { ++opened; });
  frame.Commands().Add(kOption, [&] { option = !option; }, [&](CommandUi& ui) { ui.SetCheck(option ? 1 : 0); });
  frame.Commands().Add(kSetupOnly, [] {}, [&](CommandUi& ui) { ui.Enable(setup); });

  frame.UpdateCommandUi();
  EXPECT_TRUE(frame.GetCommandState(kOpen).enabled);
  EXPECT_FALSE(frame.GetCommandState(kLater).enabled);
  EXPECT_TRUE(frame.GetCommandState(kLater).present);
  EXPECT_TRUE(frame.GetCommandState(kOption).checked);
  EXPECT_FALSE(frame.GetCommandState(kSetupOnly).enabled);

  EXPECT_TRUE(frame.ExecuteCommand(kOpen));
  EXPECT_TRUE(frame.ExecuteCommand(kOption));
  EXPECT_FALSE(frame.ExecuteCommand(kLater));
  // The update handler reads this variable by reference, but the entry changes only with the next
  // UpdateCommandUi.
  setup = true;
  frame.UpdateCommandUi();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(frame.GetCommandState(kOption).checked);
  EXPECT_TRUE(frame.GetCommandState(kSetupOnly).enabled);
  // An id that is not in the menu is reported as absent rather than as an error.
  EXPECT_FALSE(frame.GetCommandState(999).present);
}

TEST_F(MdiFrameTest, IdleProcessingUpdatesTheCommands) {
  bool enabled = false;
  frame.Commands().Add(kOpen, [] {}, [&](CommandUi& ui) { ui.Enable(enabled); });
  enabled = true;
  // Stands in for the message loop at rest; no direct UpdateCommandUi is needed.
  application.OnIdle(0);
  EXPECT_TRUE(frame.GetCommandState(kOpen).enabled);
}

TEST_F(MdiFrameTest, MenuTextsCanBeReadAndReplaced) {
  EXPECT_EQ(frame.MenuItemText(kOpen), "&Open...");
  frame.SetMenuItemText(kOpen, "&Read...");
  EXPECT_EQ(frame.MenuItemText(kOpen), "&Read...");
}

TEST_F(MdiFrameTest, TheCloseBoxAsksTheFrameWhichMayRefuse) {
  frame.ShowWindow(ShowCommand::kNormal);
  // Closing the Qt window goes through OnClose, as SendCloseRequest does below, so the refusal
  // leaves it open and visible.
  frame.Window().close();
  EXPECT_EQ(frame.closeRequests, 1);
  EXPECT_TRUE(frame.IsWindow());
  EXPECT_TRUE(frame.IsVisible());

  frame.allowClose = true;
  frame.SendCloseRequest();
  EXPECT_EQ(frame.closeRequests, 2);
  EXPECT_FALSE(frame.IsWindow());
  EXPECT_FALSE(frame.IsVisible());
}

TEST_F(MdiFrameTest, OneShotTimersFireOnceUnlessKilled) {
  frame.SetOneShotTimer(30, 1);
  frame.SetOneShotTimer(31, 1);
  frame.KillTimer(31);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !frame.timers.empty(); }));
  // The condition is never true, so this just lets events run for the given time. A second firing
  // of timer 30, or the killed timer 31, would show up in the list.
  ProcessEventsUntil([] { return false; }, 50);
  EXPECT_EQ(frame.timers, std::vector<unsigned>{30});
}

TEST_F(MdiFrameTest, MinimiseAndRestoreReachTheSizeHandler) {
  frame.ShowWindow(ShowCommand::kNormal);
  // Drops the sizes reported by the first showing, so that front() is the minimising.
  frame.sizes.clear();
  frame.ShowWindow(ShowCommand::kMinimized);
  frame.ShowWindow(ShowCommand::kNormal);
  frame.Window().showNormal();
  // The window system may report more sizes than two, so only the first and the last are checked.
  ASSERT_GE(frame.sizes.size(), 2u);
  EXPECT_EQ(frame.sizes.front(), SizeKind::kMinimized);
  EXPECT_EQ(frame.sizes.back(), SizeKind::kRestored);
}

TEST_F(MdiFrameTest, PlacementRoundTripsTheNormalRectangle) {
  WindowPlacement placement;
  placement.left = 10;
  placement.top = 20;
  placement.right = 610;
  placement.bottom = 420;
  frame.SetWindowPlacement(placement);
  const WindowPlacement read = frame.GetWindowPlacement();
  // Compares width and height, 610 - 10 = 600 and 420 - 20 = 400, not the corner, which a window
  // system may place elsewhere.
  EXPECT_EQ(read.right - read.left, 600);
  EXPECT_EQ(read.bottom - read.top, 400);
  EXPECT_EQ(read.showCmd, static_cast<unsigned>(ShowCommand::kNormal));
}

TEST_F(MdiFrameTest, StatusPanesHoldTextsAndWidths) {
  frame.StatusBar().Create(frame.Window(), {{0, ""}, {1, "CLID"}, {2, "TIME"}});
  EXPECT_EQ(frame.StatusBar().PaneText(1), "CLID");
  frame.StatusBar().SetPaneText(2, "01:02:05", true);
  // There is no pane 7: setting it does nothing and reading it gives an empty text.
  frame.StatusBar().SetPaneText(7, "ignored", true);
  frame.StatusBar().SetPaneWidth(1, 80, false);
  EXPECT_EQ(frame.StatusBar().PaneText(2), "01:02:05");
  EXPECT_EQ(frame.StatusBar().PaneWidth(1), 80);
  EXPECT_EQ(frame.StatusBar().PaneText(7), "");
}

// A button's prompt goes when a menu opens over its bar, which then never
// sees the pointer leave.
TEST_F(MdiFrameTest, AMenuOpeningTakesALingeringPromptAway) {
  frame.StatusBar().Create(frame.Window(), {{0, ""}, {1, "CLID"}});
  QStatusBar* status = frame.Window().statusBar();
  status->showMessage("Open an existing document");
  QMenu* file = frame.Window().menuBar()->findChildren<QMenu*>().front();
  // Emitted by hand, so the menu need not really open and wait for a user.
  Q_EMIT file->aboutToShow();
  EXPECT_EQ(status->currentMessage(), "");
}

// A fresh message is not covered by a button's prompt that comes again
// while the pointer has not moved; taking a prompt away still works.
TEST_F(MdiFrameTest, AFreshMessageOutlastsAPromptUntilThePointerMoves) {
  frame.StatusBar().Create(frame.Window(), {{0, ""}, {1, "CLID"}});
  QStatusBar* status = frame.Window().statusBar();
  frame.StatusBar().SetPaneText(0, "End of simulation file", true);
  QStatusTipEvent prompt("Start the simulation");
  // The pane text was set just before and the pointer has not moved, so this prompt is dropped and
  // does not cover it.
  QCoreApplication::sendEvent(&frame.Window(), &prompt);
  EXPECT_EQ(status->currentMessage(), "");
  EXPECT_EQ(frame.StatusBar().PaneText(0), "End of simulation file");
  status->showMessage("Start the simulation");
  // An empty tip is how Qt asks for a prompt to be removed; it must get through even while new
  // prompts are held back.
  QStatusTipEvent away("");
  QCoreApplication::sendEvent(&frame.Window(), &away);
  EXPECT_EQ(status->currentMessage(), "");
}

TEST_F(MdiFrameTest, TemplatesMakeDocumentsWithAViewInAChildFrame) {
  // The string is split at its line breaks: field 0 is empty and field 1 is "NcProgram". A field
  // past the end reads as empty.
  PlatformDocTemplate programs(110, "\nNcProgram\nNcPrograml\n", [] { return std::make_unique<PlatformDocument>(); },
                               [] { return std::make_unique<PlatformView>(); });
  EXPECT_EQ(programs.DocString(1), "NcProgram");
  EXPECT_EQ(programs.DocString(5), "");

  PlatformDocument* document = programs.OpenDocumentFile("");
  ASSERT_NE(document, nullptr);
  // The first document's title is the name from field 1 followed by its number, 1.
  EXPECT_EQ(document->Title(), "NcProgram1");
  ASSERT_EQ(document->Views().size(), 1u);
  ASSERT_EQ(frame.ChildFrames().size(), 1u);
  EXPECT_EQ(frame.ChildFrames()[0]->ActiveView(), document->Views()[0]);
  EXPECT_EQ(frame.ChildFrames()[0]->Title(), "NcProgram1");

  programs.CreateNewFrame(*document);
  EXPECT_EQ(document->Views().size(), 2u);
  frame.ChildFrames()[0]->Close();
  // The child frame may go only when events are handled, so the test waits for the count to fall
  // to one. The document lives on through its second view.
  ProcessEventsUntil([&] { return frame.ChildFrames().size() == 1; });
  ASSERT_EQ(programs.Documents().size(), 1u);
  EXPECT_EQ(document->Views().size(), 1u);
}

}  // namespace
