#include "app/log_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/text_view_settings.h"
#include "engine/verification_log.h"
#include "platform/font_dialog.h"

namespace {

class LogTextViewTest : public ShellTest {
 protected:
  void TearDown() override {
    SetFontDialogHandler({});
    ShellTest::TearDown();
  }
  void UseLogFile(const std::string& name) {
    CloseLogFile();
    ncEngine.settings.LogFile = directory.File(name);
  }
  CTextView& LogView() {
    CTextDoc* document = Frame().LogDocument();
    EXPECT_NE(document, nullptr);
    return *dynamic_cast<CTextView*>(document->Views().front());
  }
};

TEST_F(LogTextViewTest, ViewErrorLogShowsTheLogAndFollowsItsGrowth) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  UseLogFile("run.out");
  Frame().ExecuteCommand(kCmdViewErrorLog);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to open " + directory.File("run.out"));
  EXPECT_EQ(Frame().LogDocument(), nullptr);

  WriteLogText("Error: Rapid material cut from CLID 11 to 12");
  Frame().ExecuteCommand(kCmdViewErrorLog);
  CTextView& view = LogView();
  EXPECT_NE(view.Text().find("Rapid material cut from CLID 11 to 12"), std::string::npos);
  EXPECT_EQ(view.Frame()->Title(), "Session Log View");

  // Every line the engine writes reaches the open window.
  WriteLogText("End of simulation file ");
  EXPECT_NE(LogView().Text().find("End of simulation file"), std::string::npos);
  CloseLogFile();
}

TEST_F(LogTextViewTest, WordWrapKeepsTheTextAndFontsFollowTheDialog) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  UseLogFile("run.out");
  WriteLogText("a long line\twith a tab");
  CloseLogFile();
  Frame().ExecuteCommand(kCmdViewErrorLog);
  CTextView& view = LogView();
  view.Frame()->Activate();
  const std::string text = view.Text();
  const bool wrapped = view.WordWrap();
  Frame().ExecuteCommand(kCmdWordWrap);
  EXPECT_NE(view.WordWrap(), wrapped);
  EXPECT_EQ(view.Text(), text);
  EXPECT_EQ(textViewSettings.wordWrap, view.WordWrap() ? 1 : 0);

  SetFontDialogHandler([](FontChoice& font) {
    font.faceName = "Monospace";
    font.pixelHeight = 17;
    return true;
  });
  Frame().ExecuteCommand(kCmdSetFont);
  EXPECT_EQ(textViewSettings.displayFont.height, -17);
  EXPECT_EQ(view.Edit()->font().pixelSize(), 17);
  // Printing uses the display font until a printer font is chosen.
  EXPECT_EQ(Frame().UpdateCommand(kCmdMirrorDisplayFont).Check(), 1);
  Frame().ExecuteCommand(kCmdSetPrinterFont);
  EXPECT_EQ(textViewSettings.printerFont.faceName, "Monospace");
  EXPECT_EQ(Frame().UpdateCommand(kCmdMirrorDisplayFont).Check(), 0);
  Frame().ExecuteCommand(kCmdMirrorDisplayFont);
  EXPECT_EQ(textViewSettings.printerFont.height, 0);
  textViewSettings = TextViewSettings{};

  view.Edit()->selectAll();
  Frame().ExecuteCommand(kCmdEditCopy);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
}

}  // namespace
