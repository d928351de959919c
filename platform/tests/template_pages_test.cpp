/*
 * Drives page sets over a small host dialog and checks what the calls answer, which controls exist
 * or are visible, and which notes reach the callback. In each test Init comes first and ties the
 * set to its host and anchors; pages are then added as layouts and selected. Most tests run inside
 * WithHost and reach the controls by id through the driver. The last one opens the dialog on the
 * screen and inspects the Qt widgets themselves.
 */
#include "platform/template_pages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_script.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

// The two anchors are ids of controls in HostDialog, while 5xx ids belong to the sets, pages and
// page controls, so the two groups never collide.
constexpr int kAnchor = 100;
constexpr int kFrameAnchor = 101;
constexpr int kSetId = 500;
constexpr int kPageA = 510;
constexpr int kPageB = 520;

// Page A: a label and a field; page B: a label, a field and a check box.
std::vector<DialogItem> PageA() { return {Row({Label("Diameter", 10, 511), Edit(512)})}; }
std::vector<DialogItem> PageB() { return {Row({Label("Angle", 10, 521), Edit(522)}), CheckBox(523, "Left hand")}; }

class HostDialog : public PlatformDialog {
 public:
  HostDialog() : PlatformDialog({"Host", {Label("Type", 0, kFrameAnchor), Edit(kAnchor), OkCancelRow()}}) {}
};

using Notes = std::vector<std::tuple<int, int, int>>;

// Runs body over an open host dialog, headless.
template <typename Body>
void WithHost(Body body) {
  HostDialog host;
  // The handler must be in place before DoModal, which runs it on the open dialog. The body
  // therefore works while the host's controls exist, and the handler is cleared before its
  // captured body goes out of scope.
  SetDialogHandler([&](DialogDriver& user) { body(user.Current(), user); });
  host.DoModal();
  SetDialogHandler({});
}

class TemplatePagesTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  // Clears the handler even when a test ends early, so that the next test does not inherit one
  // with dangling captures.
  void TearDown() override { SetDialogHandler({}); }
};

TEST_F(TemplatePagesTest, OnePageShowsAtATimeAndFieldsKeepTheirTextWhileLabelsGetTheirsBack) {
  WithHost([](PlatformDialog& host, DialogDriver& user) {
    TemplatePageSet set;
    Notes notes;
    set.Init(kSetId, host, kAnchor, kFrameAnchor,
             [&](int s, int code, int page) { notes.emplace_back(s, code, page); });
    EXPECT_EQ(set.AddPage(kPageA, kPageDiscardable, PageA()), 1);
    EXPECT_EQ(set.AddPage(kPageB, kPageDiscardable, PageB()), 2);
    EXPECT_FALSE(host.HasControl(512));  // nothing is made before it is needed

    EXPECT_EQ(set.SelectPage(kPageA), 1);
    EXPECT_TRUE(user.Visible(511) && user.Visible(512));
    EXPECT_TRUE(user.Type(512, "0.75"));
    EXPECT_EQ(set.SelectPage(kPageB), 1);
    EXPECT_FALSE(user.Visible(511) || user.Visible(512));
    // A hidden page's label reads as empty, while the field keeps its text; selecting page A again
    // brings back both "0.75" and "Diameter".
    EXPECT_EQ(user.Text(511), "");
    EXPECT_TRUE(user.Visible(523));
    EXPECT_EQ(set.SelectPage(kPageA), 1);
    EXPECT_EQ(user.Text(512), "0.75");
    EXPECT_EQ(user.Text(511), "Diameter");
    EXPECT_EQ(set.SelectPage(kPageA), 1);  // the current page: nothing happens
    // Two creations for four selections: going back to page A reuses its controls, and without
    // cache limits set here no page is destroyed.
    EXPECT_EQ(notes, (Notes{{kSetId, kPageCreated, kPageA}, {kSetId, kPageCreated, kPageB}}));

    EXPECT_EQ(set.Show(false), 1);
    EXPECT_EQ(set.CurrentPage(), -1);
    EXPECT_FALSE(user.Visible(512));
    // The answer tells whether anything changed: the first Show(false) hid a page, the second
    // finds none showing.
    EXPECT_EQ(set.Show(false), 0);
  });
}

TEST_F(TemplatePagesTest, WithLimitsOfOneTheOldPageGoesAfterTheNewOneWasMade) {
  WithHost([](PlatformDialog& host, DialogDriver& user) {
    TemplatePageSet set;
    Notes notes;
    set.Init(kSetId, host, kAnchor, kFrameAnchor,
             [&](int s, int code, int page) { notes.emplace_back(s, code, page); });
    set.AddPage(kPageA, kPageDiscardable, PageA());
    set.AddPage(kPageB, kPageDiscardable, PageB());
    set.SetCacheLimits(1, 1);
    set.SelectPage(kPageA);
    user.Type(512, "0.75");
    set.SelectPage(kPageB);
    // The order of the notes matters: page B is created before page A is destroyed, so for a
    // moment both pages exist despite the limit of one.
    EXPECT_EQ(
        notes,
        (Notes{{kSetId, kPageCreated, kPageA}, {kSetId, kPageCreated, kPageB}, {kSetId, kPageDestroying, kPageA}}));
    EXPECT_FALSE(host.HasControl(512));
    EXPECT_FALSE(set.IsCreated(kPageA));
    set.SelectPage(kPageA);  // made anew from its layout
    // The typed "0.75" went with the destroyed controls, unlike in the test above, where the page
    // was only hidden.
    EXPECT_EQ(user.Text(512), "");
    EXPECT_FALSE(host.HasControl(522));
  });
}

TEST_F(TemplatePagesTest, PagesMayShareIdsThatAddressTheNewestPage) {
  WithHost([](PlatformDialog& host, DialogDriver& user) {
    TemplatePageSet set;
    set.Init(kSetId, host, kAnchor, kFrameAnchor, {});
    set.AddPage(kPageA, kPageDiscardable, PageA());
    // Id 512 is used on both pages. As the new page is made before the old one goes, two controls
    // carry that id for a moment, and lookups must end up at the newer one.
    set.AddPage(kPageB, kPageDiscardable, {Edit(512), Label("Width", 0, 521)});
    set.SetCacheLimits(1, 1);
    set.SelectPage(kPageA);
    user.Type(512, "0.75");
    set.SelectPage(kPageB);
    EXPECT_TRUE(user.Visible(512));
    // An empty text proves that this is page B's field and not page A's, which held "0.75".
    EXPECT_EQ(user.Text(512), "");
    EXPECT_TRUE(user.Type(512, "2"));
    EXPECT_FALSE(host.HasControl(511));
    set.SelectPage(kPageA);
    EXPECT_EQ(user.Text(512), "");
    EXPECT_FALSE(host.HasControl(521));
  });
}

TEST_F(TemplatePagesTest, PagesThatCannotBeMadeAreRefused) {
  WithHost([](PlatformDialog& host, DialogDriver&) {
    TemplatePageSet set;
    // The host has no control 999, so adding a page works but selecting it has no place to put the
    // controls.
    set.Init(kSetId, host, 999, kFrameAnchor, {});
    EXPECT_EQ(set.AddPage(kPageA, 0, {Label("no id")}), 0);
    // The refused layout took up no place: the next page added still gets 1.
    EXPECT_EQ(set.AddPage(kPageA, 0, PageA()), 1);
    EXPECT_EQ(set.SelectPage(kPageA), 0);  // no anchor control
    EXPECT_EQ(set.SelectPage(kPageB), 0);  // no such page
    EXPECT_EQ(set.CurrentPage(), -1);
  });
}

TEST_F(TemplatePagesTest, ChildSetsShowTheirFramePageAndOneSetAtATime) {
  WithHost([](PlatformDialog& host, DialogDriver& user) {
    CutterParamPages pages;
    Notes notes;
    const PageNotify note = [&](int s, int code, int page) { notes.emplace_back(s, code, page); };
    pages.Init(kSetId, host, kAnchor, kFrameAnchor, note);
    for (const int setId : {600, 700}) {
      auto child = std::make_unique<TemplatePageSet>(1);
      child->Init(setId, host, kAnchor, kFrameAnchor, note);
      EXPECT_EQ(child->AddPage(setId, kPageFrame, {ComboBox(setId + 1, {"one", "two"})}), 1);
      EXPECT_TRUE(user.Visible(setId + 1));  // a frame page shows at once
      child->AddPage(setId + 10, kPageDiscardable, {Edit(setId + 11)});
      // Hides the frame page again, so that the second set does not show on top of the first.
      // Ownership then moves to pages, and child is null afterwards.
      child->Show(false);
      pages.AddChildSet(std::move(child));
    }
    // Only the frame pages have been made so far; pages 610 and 710 wait until they are selected.
    EXPECT_EQ(notes, (Notes{{600, kPageCreated, 600}, {700, kPageCreated, 700}}));
    EXPECT_EQ(pages.SelectChildPage(600, 610), 1);
    EXPECT_TRUE(user.Visible(601) && user.Visible(611));
    EXPECT_EQ(pages.SelectChildPage(700, 710), 1);
    // Choosing set 700 hides the whole of set 600, its frame page as well as its selected page.
    EXPECT_FALSE(user.Visible(601) || user.Visible(611));
    EXPECT_TRUE(user.Visible(701) && user.Visible(711));
    EXPECT_EQ(pages.CurrentChildSet(), 700);
    EXPECT_EQ(pages.SelectChildPage(800, 810), 0);
    EXPECT_EQ(pages.SelectChildPage(700, 799), 0);
  });
}

TEST_F(TemplatePagesTest, OnTheScreenAPageSitsAfterItsAnchorInTheTabOrder) {
  HostDialog host;
  std::vector<bool> shown;
  std::string afterAnchor;
  // DoModal blocks until the dialog closes, so the checks are queued beforehand and run from its
  // event loop.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    {
      TemplatePageSet set;
      set.Init(kSetId, host, kAnchor, kFrameAnchor, {});
      set.AddPage(kPageA, kPageDiscardable, PageA());
      set.SelectPage(kPageA);
      // The search below sees bare Qt widgets without ids, so distinct texts mark the two fields.
      host.SetItemText(512, "page field");
      host.SetItemText(kAnchor, "anchor field");
      QLineEdit* field = nullptr;
      for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->text() == "page field") field = edit;
        if (edit->text() == "anchor field" && edit->nextInFocusChain() != nullptr)
          if (auto* next = qobject_cast<QLineEdit*>(edit->nextInFocusChain())) afterAnchor = next->text().toStdString();
      }
      ASSERT_NE(field, nullptr);
      // Asks for visibility relative to the window, so the answer reflects the page's own hiding
      // and not the state of the window.
      shown.push_back(field->isVisibleTo(window));
      set.Show(false);
      shown.push_back(field->isVisibleTo(window));
    }
    // The set's scope ended while the host is still open, so it is the set's destruction that
    // removed the control.
    EXPECT_FALSE(host.HasControl(512));  // the set took its controls along
    window->close();
  });
  host.DoModal();
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(afterAnchor, "page field");
}

}  // namespace
