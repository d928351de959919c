/*
 * Runs dialogs, property sheets, pictures and custom controls in two ways: by a script that gets a
 * DialogDriver, and as real Qt windows fed with key events. DoModal returns only when the dialog
 * has ended, so the script or a zero-delay timer must be in place before the call, and results are
 * checked after it. Modeless windows need no script: they are created beside a frame and driven
 * directly. The script and the message box handler are set through free functions and outlast a
 * test unless cleared, so the fixture clears both.
 */
#include "platform/dialog.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "graphics/message_box.h"
#include "platform/application.h"
#include "platform/custom_control.h"
#include "platform/data_exchange.h"
#include "platform/dialog_script.h"
#include "platform/mdi_frame.h"
#include "platform/property_sheet.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

// Scripts and the data exchange find a control by its id alone, so ids must differ within one
// dialog. Another dialog may reuse an id for another kind of control: kRows is a list box here,
// and a picture or a custom control further down.
constexpr int kName = 10;
constexpr int kCount = 11;
constexpr int kFactor = 12;
constexpr int kBeep = 13;
constexpr int kLastDir = 14;
constexpr int kFixedDir = 15;
constexpr int kFileTime = 16;
constexpr int kSystemTime = 17;
constexpr int kType = 18;
constexpr int kRows = 19;
constexpr int kReset = 20;

// One field of each kind, exchanged with the members.
class FieldsDialog : public PlatformDialog {
 public:
  // kStyleGroupStart on kFileTime begins a second radio group. Without it the four radio buttons
  // would not be clearly split, and a click on Last could disturb the choice between File and
  // System.
  FieldsDialog()
      : PlatformDialog({"Fields",
                        {Row({Label("&Name", 8), Edit(kName, 20)}), Row({Label("&Count", 8), Edit(kCount, 6)}),
                         Row({Label("&Factor", 8), Edit(kFactor, 8)}), CheckBox(kBeep, "&Beep"),
                         Group("Start", {Radio(kLastDir, "&Last"), Radio(kFixedDir, "F&ixed")}),
                         Group("Time", {Radio(kFileTime, "File", kStyleGroupStart), Radio(kSystemTime, "System")}),
                         ComboBox(kType, {"Milling", "Turning"}), ListBox(kRows, 4, 20), Button(kReset, "&Reset"),
                         OkCancelRow()}}) {
    // Changes the control only; the member name follows when OK runs the exchange.
    On(kReset, ControlEvent::kClicked, [this] { SetItemText(kName, "reset"); });
    On(kRows, ControlEvent::kSelChange, [this] { picked.push_back(CurSel(kRows)); });
  }

  // The scripts compare the controls with these starting values. The radio and combo box members
  // are zero-based indices, so start = 1 means the second button, kFixedDir.
  std::string name = "part";
  int count = 3;
  double factor = 1.5;
  int beep = 1;
  int start = 1;
  int time = 0;
  int type = 0;
  std::vector<int> picked;

 protected:
  // The layout gives the list box no items, so its rows are added when the dialog opens. The list
  // takes no part in DoDataExchange; its selection reaches a test only through picked.
  bool OnInitDialog() override {
    AddString(kRows, "first");
    AddString(kRows, "second");
    return PlatformDialog::OnInitDialog();
  }
  // The same calls serve both directions: they fill the controls from the members at the start and
  // read them back on OK. A failed check stops the closing, and the dialog stays open.
  void DoDataExchange(DataExchange& dx) override {
    dx.Text(kName, name);
    dx.Text(kCount, count);
    // Comes after the Text call for the same field, so it checks the number just read: "100"
    // passes as an integer and fails here.
    dx.MinMax(kCount, count, 1, 99);
    dx.Text(kFactor, factor);
    dx.Check(kBeep, beep);
    // Takes the id of the first button in the group and exchanges the position of the checked one,
    // 0 for kLastDir and 1 for kFixedDir.
    dx.Radio(kLastDir, start);
    dx.Radio(kFileTime, time);
    dx.Selection(kType, type);
  }
};

class RecordedBoxes : public NcMessageBoxHandler {
 public:
  // Answers OK at once, so a failed check cannot hold up the test with a box that waits for a
  // user. The text is copied because a string_view need not outlive the call.
  int Show(std::string_view text, std::string_view, unsigned) override {
    texts.emplace_back(text);
    return kIdOk;
  }
  std::vector<std::string> texts;
};

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before a widget is made, so this comes before a test body
    // can open a dialog.
    EnsureQtApplication();
    SetMessageBoxHandler(&boxes);
  }
  // The scripts capture locals of the test by reference and the message handler points into this
  // fixture, so neither may stay registered once the test is over.
  void TearDown() override {
    SetDialogHandler({});
    SetMessageBoxHandler(nullptr);
  }
  RecordedBoxes boxes;
};

TEST_F(DialogTest, ControlsShowTheMembersAndOkTakesWhatTheUserChanged) {
  FieldsDialog dialog;
  SetDialogHandler([](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Fields");
    EXPECT_EQ(user.Text(kName), "part");
    EXPECT_EQ(user.Text(kCount), "3");
    EXPECT_EQ(user.Text(kFactor), "1.5");
    EXPECT_EQ(user.Check(kBeep), 1);
    // Packs two buttons into one number: 0 * 10 + 1 = 1 means only the second is checked, as start
    // = 1 asks. For time = 0 the next line expects 1 * 10 + 0 = 10.
    EXPECT_EQ(user.Check(kLastDir) * 10 + user.Check(kFixedDir), 1);
    EXPECT_EQ(user.Check(kFileTime) * 10 + user.Check(kSystemTime), 10);
    EXPECT_EQ(user.Items(kType), (std::vector<std::string>{"Milling", "Turning"}));
    EXPECT_EQ(user.Selection(kType), 0);
    EXPECT_TRUE(user.Type(kName, "lid"));
    // Spaces around a number are accepted, and so is an exponent: " 7 " is read as 7 and "-2.5e1"
    // as -25.0, which a double holds exactly.
    EXPECT_TRUE(user.Type(kCount, " 7 "));
    EXPECT_TRUE(user.Type(kFactor, "-2.5e1"));
    EXPECT_TRUE(user.Click(kBeep));
    EXPECT_TRUE(user.Click(kLastDir));
    EXPECT_TRUE(user.Select(kType, 1));
    user.PressEnter();
  });

  EXPECT_EQ(dialog.DoModal(), kDlgOk);

  EXPECT_EQ(dialog.name, "lid");
  EXPECT_EQ(dialog.count, 7);
  EXPECT_EQ(dialog.factor, -25.0);
  EXPECT_EQ(dialog.beep, 0);
  EXPECT_EQ(dialog.start, 0);
  EXPECT_EQ(dialog.time, 0);  // the other group kept its choice
  EXPECT_EQ(dialog.type, 1);
  EXPECT_FALSE(dialog.HasWindow());
}

TEST_F(DialogTest, CancelEscapeAndAnUnansweredDialogKeepTheMembers) {
  // The last ending does nothing: a script that returns without closing the dialog makes DoModal
  // answer kDlgCancel, so a forgetful script cannot hang.
  const std::vector<std::function<void(DialogDriver&)>> endings = {
      [](DialogDriver& user) { user.Click(kDlgCancel); },
      [](DialogDriver& user) { user.PressEscape(); },
      [](DialogDriver&) {},
  };
  for (const auto& ending : endings) {
    FieldsDialog dialog;
    SetDialogHandler([&](DialogDriver& user) {
      user.Type(kName, "changed");
      ending(user);
    });
    EXPECT_EQ(dialog.DoModal(), kDlgCancel);
    EXPECT_EQ(dialog.name, "part");
  }
}

TEST_F(DialogTest, AFieldThatFailsItsCheckKeepsTheDialogOpenWithItsMessage) {
  struct Case {
    int field;
    const char* text;
    const char* message;
  };
  // "99999999999" does not fit a 32-bit int, and "1e999" is beyond a double. "nan", "inf" and
  // "0x10" are forms that strtod would take but the field must not. "100" is a proper integer
  // outside 1 to 99, hence its different message.
  const Case cases[] = {
      {kCount, "x", "Please enter an integer."},
      {kCount, "1.5", "Please enter an integer."},
      {kCount, "99999999999", "Please enter an integer."},
      {kCount, "100", "Please enter an integer between 1 and 99."},
      {kFactor, "", "Please enter a number."},
      {kFactor, "nan", "Please enter a number."},
      {kFactor, "inf", "Please enter a number."},
      {kFactor, "0x10", "Please enter a number."},
      {kFactor, "1e999", "Please enter a number."},
      {kFactor, "2 3", "Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The fixture's list is shared by all turns of the loop, and each case expects exactly one
    // message.
    boxes.texts.clear();
    FieldsDialog dialog;
    bool stayedOpen = false;
    SetDialogHandler([&](DialogDriver& user) {
      user.Type(kName, "kept");
      user.Type(c.field, c.text);
      user.PressEnter();
      // Must be read between the two Enters: the first is refused, while the second, with "5"
      // valid for both fields, closes the dialog.
      stayedOpen = !user.Ended();
      user.Type(c.field, "5");
      user.PressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), kDlgOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message});
    EXPECT_EQ(dialog.name, "kept");
  }
}

TEST_F(DialogTest, HandlersRunForTheUsersActionsAndDisabledControlsRefuseThem) {
  FieldsDialog dialog;
  SetDialogHandler([&](DialogDriver& user) {
    EXPECT_TRUE(user.Click(kReset));
    EXPECT_EQ(user.Text(kName), "reset");
    EXPECT_TRUE(user.Select(kRows, 1));
    EXPECT_TRUE(user.DoubleClick(kRows, 0));
    // The rows are 0 and 1, so index 2 is refused and adds nothing to picked.
    EXPECT_FALSE(user.Select(kRows, 2));
    user.Current().EnableItem(kReset, false);
    // Hiding the edit stops the user's typing but keeps its text, so OK still takes "reset" into
    // name.
    user.Current().ShowItem(kName, false);
    EXPECT_FALSE(user.Click(kReset));
    EXPECT_FALSE(user.Type(kName, "hidden"));
    EXPECT_FALSE(user.Click(999));
    user.Click(kDlgOk);
  });
  EXPECT_EQ(dialog.DoModal(), kDlgOk);
  // The selection made row 1 current and the double click row 0; each was reported through
  // kSelChange.
  EXPECT_EQ(dialog.picked, (std::vector<int>{1, 0}));
  EXPECT_EQ(dialog.name, "reset");
}

TEST_F(DialogTest, ADialogOpenedFromADialogReachesTheHandlerToo) {
  FieldsDialog outer;
  FieldsDialog inner;
  std::vector<std::string> seen;
  SetDialogHandler([&](DialogDriver& user) {
    seen.push_back(user.Text(kName));
    // The script runs again for the inner dialog while the outer call is still inside DoModal.
    // Only the first run opens another dialog, which stops endless nesting; the second run leaves
    // the inner one unanswered, so it is cancelled.
    if (seen.size() == 1) {
      user.Current().SetItemText(kName, "outer");
      inner.DoModal();
      user.Click(kDlgOk);
    }
  });
  EXPECT_EQ(outer.DoModal(), kDlgOk);
  EXPECT_EQ(seen, (std::vector<std::string>{"part", "part"}));
  EXPECT_EQ(outer.name, "outer");
}

// The user's keys on the screen.
void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

// Finds an edit by what it shows, since a Qt search knows nothing of the dialog's ids. Gives the
// first match or null, so the text should be unique in the window.
QLineEdit* EditShowing(QWidget& window, const QString& text) {
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->text() == text) return edit;
  return nullptr;
}

TEST_F(DialogTest, OnTheScreenTypingThenEnterTakesTheFieldAndEscapeCancels) {
  for (const bool enter : {true, false}) {
    FieldsDialog dialog;
    // No script is set here, so DoModal shows a real window and runs an event loop. The timer
    // fires inside that loop, when the window is already the active modal one.
    QTimer::singleShot(0, [enter] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      QLineEdit* name = EditShowing(*window, "part");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      // With the old text selected, the first key replaces "part" instead of adding to it.
      name->selectAll();
      // Qt numbers its letter keys in alphabetical order, so the distance from 'l' gives the key:
      // 'i' is 3 before it, which makes Key_L - 3 = Key_I.
      for (const char c : std::string("lid")) SendKey(name, Qt::Key_L + (c - 'l'), QString(QChar(c)));
      SendKey(name, enter ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), enter ? kDlgOk : kDlgCancel);
    EXPECT_EQ(dialog.name, enter ? "lid" : "part");
  }
}

// A three-character edit, and a field for the dialog's own longer text.
class LimitedDialog : public PlatformDialog {
 public:
  // The last argument is the limit of three characters; it binds the user's typing, not
  // SetItemText.
  LimitedDialog() : PlatformDialog({"Limited", {Edit(kName, 6, kStyleNone, 3), OkCancelRow()}}) {}
};

TEST_F(DialogTest, AnEditRefusesMoreCharactersThanItsLimitButKeepsTheDialogsOwnText) {
  LimitedDialog scripted;
  SetDialogHandler([](DialogDriver& user) {
    EXPECT_TRUE(user.Type(kName, "12\xC3\xA9"));  // three characters in four bytes
    // Text that is too long is refused as a whole, not cut, so the edit still holds the earlier
    // three characters.
    EXPECT_FALSE(user.Type(kName, "1234"));
    EXPECT_EQ(user.Text(kName), "12\xC3\xA9");
    user.Current().SetItemText(kName, "12345");
    EXPECT_EQ(user.Text(kName), "12345");
  });
  scripted.DoModal();
  // Without a script the next DoModal opens on the screen, which the timer below relies on.
  SetDialogHandler({});

  LimitedDialog onScreen;
  QString shown;
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    QLineEdit* edit = EditShowing(*window, "");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // On the screen the keys arrive one by one, so "1", "2" and "3" go in and only the "4" is
    // dropped; a script's text is refused in one piece.
    for (const char c : std::string("1234")) SendKey(edit, Qt::Key_0 + (c - '0'), QString(QChar(c)));
    shown = edit->text();
    SendKey(edit, Qt::Key_Escape);
  });
  onScreen.DoModal();
  EXPECT_EQ(shown, "123");
}

TEST_F(DialogTest, OnTheScreenTabFollowsTheLayoutOrder) {
  FieldsDialog dialog;
  std::vector<std::string> order;
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    QLineEdit* name = EditShowing(*window, "part");
    QWidget* next = name->nextInFocusChain();
    // The focus chain is a ring, so the walk ends when it is back at the name. The limit of 3 is
    // one more than expected, which lets a surplus edit show up in the result.
    while (next != name && order.size() < 3) {
      // The chain also holds buttons, lists and other widgets; only the edits are noted, by their
      // text.
      if (auto* edit = qobject_cast<QLineEdit*>(next)) order.push_back(edit->text().toStdString());
      next = next->nextInFocusChain();
    }
    window->close();
  });
  dialog.DoModal();
  EXPECT_EQ(order, (std::vector<std::string>{"3", "1.5"}));
}

// A modeless tool window that keeps what its field shows.
class ToolWindow : public PlatformDialog {
 public:
  // The layout has neither an OK row nor a default button, so Enter in the edit has nothing to
  // press.
  ToolWindow() : PlatformDialog({"Tool window", {Edit(kName), Button(kReset, "Apply")}}) {
    On(kReset, ControlEvent::kClicked, [this] { applied = ItemText(kName); });
  }
  std::string applied;
};

TEST_F(DialogTest, ModelessWindowsAreTrackedByTheFrameUntilTheyOrTheFrameClose) {
  PlatformApplication application{{}};
  // Held by pointer so that the test can destroy the frame while the tool windows still exist.
  auto frame = std::make_unique<PlatformMdiFrame>();
  ASSERT_TRUE(frame->CreateFrame("Frame", {}));
  ToolWindow first;
  ToolWindow second;

  ASSERT_TRUE(first.Create(*frame));
  // A dialog has one window at a time: a second Create fails while the first window is open.
  EXPECT_FALSE(first.Create(*frame));
  ASSERT_TRUE(second.Create(*frame));
  EXPECT_EQ(frame->ModelessDialogs(), (std::vector<PlatformDialog*>{&first, &second}));

  // Without a default button, Enter in the field presses no button.
  QLineEdit* field = EditShowing(*frame->Window().findChild<QDialog*>(), "");
  ASSERT_NE(field, nullptr);
  field->setFocus();
  SendKey(field, Qt::Key_A, "a");
  SendKey(field, Qt::Key_Return);
  EXPECT_EQ(first.ItemText(kName), "a");
  EXPECT_EQ(first.applied, "");

  // An open modeless window can be driven directly, without SetDialogHandler, because Create has
  // already returned.
  DialogDriver user(first);
  user.Type(kName, "section");
  user.Click(kReset);
  EXPECT_EQ(first.applied, "section");
  user.PressEscape();
  EXPECT_FALSE(first.HasWindow());
  EXPECT_EQ(frame->ModelessDialogs(), std::vector<PlatformDialog*>{&second});

  // Destroying the frame closes the window of second, but the ToolWindow object belongs to the
  // test and can still be asked.
  frame.reset();
  EXPECT_FALSE(second.HasWindow());
}

// A page whose value must be a whole number.
class NumberPage : public PlatformPropertyPage {
 public:
  // A change in the edit marks the page as modified, and that is what enables the sheet's Apply
  // button.
  explicit NumberPage(std::string caption) : PlatformPropertyPage({std::move(caption), {Edit(kCount)}}) {
    On(kCount, ControlEvent::kChanged, [this] { SetModified(); });
  }
  // The counters tell an opened page from one that was only added: initialised rises when the
  // page's window is set up, while oks and applies rise when the sheet calls the page.
  int value = 0;
  int initialised = 0;
  int oks = 0;
  int applies = 0;

  void OnOK() override { ++oks; }
  bool OnApply() override {
    ++applies;
    return true;
  }

 protected:
  bool OnInitDialog() override {
    ++initialised;
    return PlatformPropertyPage::OnInitDialog();
  }
  void DoDataExchange(DataExchange& dx) override { dx.Text(kCount, value); }
};

class NumberSheet : public PlatformPropertySheet {
 public:
  NumberSheet() : PlatformPropertySheet("Numbers") {
    // The pages are members, so they are already built when this body runs. The order of adding
    // gives their indices, 0 to 2.
    for (NumberPage* page : {&first, &second, &third}) AddPage(*page);
  }
  NumberPage first{"First"};
  NumberPage second{"Second"};
  NumberPage third{"Third"};

 protected:
  // Renames the button when the sheet is set up; on-screen tests must look for "Save", while
  // scripts keep using kDlgApplyNow.
  void OnInitSheet() override { SetButtonText(kDlgApplyNow, "Save"); }
};

TEST_F(DialogTest, ASheetOpensAPageWhenFirstShownAndOkReachesOnlyOpenedPages) {
  NumberSheet sheet;
  SetDialogHandler([](DialogDriver& user) {
    EXPECT_EQ(user.Caption(), "Numbers");
    EXPECT_EQ(user.PageCount(), 3);
    EXPECT_EQ(user.PageCaption(2), "Third");
    EXPECT_EQ(user.ActivePage(), 0);
    EXPECT_TRUE(user.SelectPage(2));
    // All three pages use the id kCount, so the driver's call goes to the active page, here the
    // third.
    user.Type(kCount, "42");
    user.Click(kDlgOk);
  });

  EXPECT_EQ(sheet.DoModal(), kDlgOk);

  // One set-up and one OK make 2 for the first page, which opens with the sheet. The second was
  // never shown and stays at 0.
  EXPECT_EQ(sheet.first.initialised + sheet.first.oks, 2);
  EXPECT_EQ(sheet.second.initialised + sheet.second.oks, 0);
  EXPECT_EQ(sheet.third.oks, 1);
  EXPECT_EQ(sheet.third.value, 42);
  EXPECT_FALSE(sheet.third.HasWindow());
}

TEST_F(DialogTest, ASheetKeepsAPageWithABadValueInFront) {
  NumberSheet sheet;
  SetDialogHandler([](DialogDriver& user) {
    user.Type(kCount, "many");
    EXPECT_FALSE(user.SelectPage(1));
    EXPECT_EQ(user.ActivePage(), 0);
    user.Click(kDlgOk);
    EXPECT_FALSE(user.Ended());
  });
  EXPECT_EQ(sheet.DoModal(), kDlgCancel);
  // One message comes from the refused page change and one from the refused OK. The script then
  // ends with the sheet still open, which counts as cancel.
  EXPECT_EQ(boxes.texts, (std::vector<std::string>(2, "Please enter an integer.")));
  EXPECT_EQ(sheet.first.oks, 0);
}

TEST_F(DialogTest, ApplyWaitsForAChangeThenReachesEveryOpenPageAndTheSheetStays) {
  NumberSheet sheet;
  SetDialogHandler([](DialogDriver& user) {
    EXPECT_EQ(user.Text(kDlgApplyNow), "Save");
    EXPECT_FALSE(user.Click(kDlgApplyNow));
    user.SelectPage(1);
    user.Type(kCount, "8");
    EXPECT_TRUE(user.Click(kDlgApplyNow));
    EXPECT_FALSE(user.Enabled(kDlgApplyNow));
    EXPECT_FALSE(user.Ended());
    user.PressEscape();
  });
  EXPECT_EQ(sheet.DoModal(), kDlgCancel);
  // The first page was opened with the sheet and the second by SelectPage, so each is applied
  // once: 1 + 1 + 0 = 2, although only the second was changed.
  EXPECT_EQ(sheet.first.applies + sheet.second.applies + sheet.third.applies, 2);
  // Apply has already moved 8 into the member, and the later Escape does not take it back.
  EXPECT_EQ(sheet.second.value, 8);
}

// A page of many rows beside the one-edit pages.
class TallPage : public PlatformPropertyPage {
 public:
  TallPage() : PlatformPropertyPage({"Tall", TallLayout()}) {}

 private:
  // Static because it runs while the base class is still being built, before the page's own object
  // exists. It makes 20 rows, with ids 100 to 119.
  static std::vector<DialogItem> TallLayout() {
    std::vector<DialogItem> rows;
    for (int id = 100; id < 120; ++id) rows.push_back(Row({Label("A long label for a field", 30), Edit(id, 30)}));
    return rows;
  }
};

class MixedSheet : public PlatformPropertySheet {
 public:
  MixedSheet() : PlatformPropertySheet("Mixed") {
    // The small page comes first and is the one opened, so the sheet must learn the tall page's
    // size without opening it.
    AddPage(small);
    AddPage(tall);
  }
  NumberPage small{"Small"};
  TallPage tall;
};

// The sheet is as large as its largest page before that page is opened,
// and opening it changes nothing.
TEST_F(DialogTest, ASheetOpensAtTheSizeOfItsLargestPageAndKeepsIt) {
  MixedSheet sheet;
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    // Lets pending show and layout events finish, so that the size measured next is the settled
    // one.
    QApplication::processEvents();
    const QSize first = window->size();
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), first);
    QWidget* page = tabs->widget(1);
    // The page must have its layout by now, since its size hint is the least room its rows need.
    ASSERT_NE(page->layout(), nullptr);
    EXPECT_GE(page->height(), page->layout()->sizeHint().height());
    EXPECT_GE(page->width(), page->layout()->sizeHint().width());
    window->close();
  });
  sheet.DoModal();
}

QPushButton* ButtonShowing(QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

TEST_F(DialogTest, OnTheScreenTabsOpenPagesRefuseABadValueAndApplyThenEnterEndTheSheet) {
  NumberSheet sheet;
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    auto* tabs = window->findChild<QTabWidget*>();
    tabs->setCurrentIndex(2);
    // Looked up only after the tab change, because a page gets its controls when it is first
    // shown.
    QLineEdit* third = tabs->widget(2)->findChild<QLineEdit*>();
    ASSERT_NE(third, nullptr);
    third->setFocus();
    SendKey(third, Qt::Key_X, "x");
    // The "x" is no integer, so the sheet shows its message and puts the third tab back in front.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(tabs->currentIndex(), 2);
    SendKey(third, Qt::Key_Backspace);
    SendKey(third, Qt::Key_7, "7");
    QPushButton* save = ButtonShowing(*window, "Save");
    ASSERT_TRUE(save != nullptr && save->isEnabled());
    save->click();
    EXPECT_FALSE(save->isEnabled());
    // Apply has been used and its button is disabled; Enter then acts as OK, so applies stays at 1
    // while the sheet ends with kDlgOk.
    SendKey(third, Qt::Key_Return);
  });
  EXPECT_EQ(sheet.DoModal(), kDlgOk);
  EXPECT_EQ(sheet.third.value, 7);
  EXPECT_EQ(sheet.third.applies, 1);
  EXPECT_EQ(sheet.second.initialised, 0);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Please enter an integer."});
}

// A picture keeps the pixels the dialog gives it, cut to its own size; a
// wrong count of pixels is refused.
TEST_F(DialogTest, APictureShowsThePixelsItIsGiven) {
  PlatformApplication application{{}};
  auto frame = std::make_unique<PlatformMdiFrame>();
  ASSERT_TRUE(frame->CreateFrame("Frame", {}));
  PlatformDialog window({"Picture", {Picture(kRows, 3, 2)}});
  ASSERT_TRUE(window.Create(*frame));
  EXPECT_EQ(window.PictureWidth(kRows), 3);
  EXPECT_EQ(window.PictureHeight(kRows), 2);
  EXPECT_TRUE(window.PicturePixels(kRows).empty());
  // A row of four pixels goes into a picture 3 wide and 2 high: the fourth pixel is cut off and
  // the second row is filled with 0.
  window.SetPicturePixels(kRows, 4, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  const std::vector<std::uint32_t> shown{0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0};
  EXPECT_EQ(window.PicturePixels(kRows), shown);
  // A size of 2 by 2 needs four pixels and three are given, so the picture stays as it was.
  window.SetPicturePixels(kRows, 2, 2, {1, 2, 3});
  EXPECT_EQ(window.PicturePixels(kRows), shown);
}

// A knob-like control of a registered class.
class Dial : public CustomControlWidget {
 public:
  using CustomControlWidget::CustomControlWidget;
  // Keeps only the latest call, so a test sees the state after the last change of range or
  // position.
  void ShowPosition(int low, int high, int position) override { shown = {low, high, position}; }
  std::vector<int> shown;
};

class DialWindow : public PlatformDialog {
 public:
  DialWindow()
      : PlatformDialog({"Dial", {CustomControl(kRows, "Dial", 40, 30), CustomControl(kCount, "Unregistered", 8, 8)}}) {
    On(kRows, ControlEvent::kScrolled, [this] { settings.push_back(LastScrollThumb(kRows)); });
  }
  std::vector<int> settings;
};

// A custom control shows the range and position the dialog sets, and what
// the user sets reaches the dialog as a thumb move, on the screen and from
// a script alike.
TEST_F(DialogTest, ACustomControlKeepsARangeAndPositionAsAScrollBarDoes) {
  PlatformApplication application{{}};
  auto frame = std::make_unique<PlatformMdiFrame>();
  ASSERT_TRUE(frame->CreateFrame("Frame", {}));
  Dial* made = nullptr;
  // The new control gets the dialog's widget as parent, and Qt deletes it with that parent. The
  // pointer is kept only to look at the control while the window is open.
  RegisterControlClass("Dial", [&made](QWidget& parent) { return made = new Dial(&parent); });
  DialWindow window;
  ASSERT_TRUE(window.Create(*frame));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->size(), QSize(40, 30));
  EXPECT_TRUE(window.HasControl(kCount)) << "an unregistered class keeps its record";
  window.SetScrollRange(kRows, 0, 10);
  window.SetScrollPos(kRows, 7);
  EXPECT_EQ(made->shown, (std::vector<int>{0, 10, 7}));
  made->UserSet(3);
  EXPECT_TRUE(DialogDriver(window).Scroll(kRows, kScrollThumb, 4));
  EXPECT_EQ(window.settings, (std::vector<int>{3, 4}));
  EXPECT_EQ(window.LastScrollMove(kRows), kScrollThumb);
  // Neither move changed the position, because the dialog's handler only notes the thumb and does
  // not call SetScrollPos.
  EXPECT_EQ(window.ScrollPos(kRows), 7) << "the dialog decides the position";
  // The registered function refers to the local variable made, so it is taken out before that
  // variable goes.
  RegisterControlClass("Dial", {});
}

// A modeless sheet stays open beside the frame without its buttons; it is
// hidden and shown again on the page it was on, and Escape closes it.
TEST_F(DialogTest, AModelessSheetIsHiddenShownAndClosed) {
  PlatformApplication application{{}};
  auto frame = std::make_unique<PlatformMdiFrame>();
  ASSERT_TRUE(frame->CreateFrame("Frame", {}));
  NumberSheet sheet;
  ASSERT_TRUE(sheet.Create(*frame));
  EXPECT_FALSE(sheet.Create(*frame));
  EXPECT_TRUE(sheet.IsWindowVisible());
  EXPECT_EQ(sheet.first.initialised, 1);
  sheet.ShowWindow(false);
  EXPECT_FALSE(sheet.IsWindowVisible());
  // Hiding keeps the window and its pages, which is why the page can be changed before it is shown
  // again.
  EXPECT_TRUE(sheet.HasWindow());
  ASSERT_TRUE(sheet.SetActivePage(1));
  sheet.ShowWindow(true);
  EXPECT_EQ(sheet.ActiveIndex(), 1);
  DialogDriver(sheet).PressEscape();
  EXPECT_FALSE(sheet.HasWindow());
  EXPECT_FALSE(sheet.IsWindowVisible());
}

}  // namespace
