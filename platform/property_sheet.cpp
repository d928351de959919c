/*
 * Runs a set of pages as a modal tabbed dialog or as a modeless tool window of the frame. The
 * window is built first, then Open resets the state and activates page 0, and Close detaches pages
 * and widgets. A page opens its controls when first activated and keeps them until Close. Buttons
 * and pages hold their state apart from the widgets, so a script can drive a modal sheet that has
 * no window. Changing the page, OK and Apply first ask the active page whether it agrees.
 */
#include "platform/property_sheet.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialog_controls.h"
#include "platform/dialog_script.h"
#include "platform/dialog_window.h"
#include "platform/mdi_frame.h"

namespace {

// The text and flags are the real state, and the widget merely displays them. It is null in a
// modeless or scripted sheet, which has no button row.
struct SheetButton {
  int id;
  std::string text;
  bool enabled;
  bool visible = true;
  QPushButton* widget = nullptr;
};

std::vector<SheetButton> DefaultButtons() {
  return {{kDlgOk, "OK", true}, {kDlgCancel, "Cancel", true}, {kDlgApplyNow, "&Apply", false}};
}

void ShowButtonState(const SheetButton& button) {
  if (button.widget == nullptr) return;
  button.widget->setText(QString::fromStdString(button.text));
  button.widget->setEnabled(button.enabled);
  button.widget->setHidden(!button.visible);
}

// The room a page's widgets ask for, measured on a copy that nobody sees,
// so that the sheet can be sized before the page is first opened.
QSize PageSizeHint(const DialogTemplate& layout) {
  QWidget scratch;
  std::vector<DialogControl> records = MakeControlRecords(layout);
  BuildControlWidgets(layout, records, scratch, [](int, ControlEvent) {});
  return scratch.sizeHint();
}

}  // namespace

// A page knows its sheet from Open to Close; outside that time the call does nothing.
void PlatformPropertyPage::SetModified(bool changed) {
  if (sheet_ != nullptr) sheet_->EnableButton(kDlgApplyNow, changed);
}

struct PlatformPropertySheet::Impl {
  std::string caption;
  // Not owned: the pages must stay alive while the sheet is open, since Close still calls them.
  std::vector<PlatformPropertyPage*> pages;
  std::vector<SheetButton> buttons = DefaultButtons();
  int active = -1;
  bool open = false;
  bool ended = false;
  int result = kDlgCancel;
  bool modal = true;
  bool visible = false;  // a modeless sheet's window is shown
  // Becomes null by itself if the parent deletes the window first, as can happen to a modeless
  // sheet of a closing frame.
  QPointer<DialogWindow> window;
  // A plain pointer into the window, cleared by Close.
  QTabWidget* tabs = nullptr;

  SheetButton* Button(int id) {
    for (SheetButton& button : buttons)
      if (button.id == id) return &button;
    return nullptr;
  }
};

PlatformPropertySheet::PlatformPropertySheet(std::string caption) : impl_(std::make_unique<Impl>()) {
  impl_->caption = std::move(caption);
}

// Takes down a modeless sheet that is still open; DestroyWindow leaves a modal one alone.
PlatformPropertySheet::~PlatformPropertySheet() { DestroyWindow(); }

void PlatformPropertySheet::AddPage(PlatformPropertyPage& page) { impl_->pages.push_back(&page); }

int PlatformPropertySheet::PageCount() const { return static_cast<int>(impl_->pages.size()); }

PlatformPropertyPage& PlatformPropertySheet::Page(int index) const { return *impl_->pages.at(index); }

std::string PlatformPropertySheet::Caption() const { return impl_->caption; }

bool PlatformPropertySheet::HasWindow() const { return impl_->open; }
bool PlatformPropertySheet::Ended() const { return impl_->ended; }
int PlatformPropertySheet::Result() const { return impl_->result; }
int PlatformPropertySheet::ActiveIndex() const { return impl_->active; }

void PlatformPropertySheet::Open() {
  const std::vector<SheetButton> defaults = DefaultButtons();
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    // MakeWindow has already created the widgets, so their pointers are carried over while the
    // rest returns to the defaults. This needs the buttons to keep the order of DefaultButtons.
    QPushButton* widget = impl_->buttons[i].widget;
    impl_->buttons[i] = defaults[i];
    impl_->buttons[i].widget = widget;
    ShowButtonState(impl_->buttons[i]);
  }
  impl_->open = true;
  impl_->ended = false;
  // A sheet that ends without another answer counts as cancelled.
  impl_->result = kDlgCancel;
  impl_->active = -1;
  // Set before the first page is activated, so that its OnInitDialog can already call SetModified.
  for (PlatformPropertyPage* page : impl_->pages) page->sheet_ = this;
  if (!impl_->pages.empty()) ActivatePage(0);
}

// Has to run while the window still exists, so that pages close their controls before the widgets
// go.
void PlatformPropertySheet::Close() {
  for (PlatformPropertyPage* page : impl_->pages) {
    if (page->HasWindow()) page->CloseControls();
    page->sheet_ = nullptr;
  }
  for (SheetButton& button : impl_->buttons) button.widget = nullptr;
  impl_->open = false;
  impl_->window = nullptr;
  impl_->tabs = nullptr;
}

bool PlatformPropertySheet::ActivatePage(int index) {
  PlatformPropertyPage& page = *impl_->pages[index];
  impl_->active = index;
  // Done once per opening: the controls come first, then their widgets, so that OnInitDialog finds
  // both.
  if (!page.HasWindow()) {
    page.OpenControls();
    if (impl_->tabs != nullptr) page.BuildWidgets(*impl_->tabs->widget(index));
    page.OnInitDialog();
  }
  if (impl_->tabs != nullptr) {
    // Keeps the tab change made here from coming back through currentChanged.
    const QSignalBlocker blocker(impl_->tabs);
    impl_->tabs->setCurrentIndex(index);
  }
  const bool active = page.OnSetActive();
  GrowToFitPages();
  return active;
}

void PlatformPropertySheet::GrowToFitPages() {
  // A page that adds controls as it opens may ask for more than its
  // layout did: the sheet grows to it and stays at that size.
  if (impl_->window == nullptr || impl_->tabs == nullptr) return;
  // An empty QSize is -1 by -1 and grows in each direction separately: pages of 300 by 200 and 250
  // by 260 give 300 by 260.
  QSize largest;
  for (int index = 0; index < impl_->tabs->count(); ++index)
    if (QLayout* layout = impl_->tabs->widget(index)->layout()) largest = largest.expandedTo(layout->sizeHint());
  for (int index = 0; index < impl_->tabs->count(); ++index)
    impl_->tabs->widget(index)->setMinimumSize(impl_->tabs->widget(index)->minimumSize().expandedTo(largest));
  impl_->window->resize(impl_->window->size().expandedTo(impl_->window->sizeHint()));
}

// True means the page is now the active one, also when it already was. A refusal by the page being
// left gives false and changes nothing.
bool PlatformPropertySheet::SetActivePage(int index) {
  if (!impl_->open || index < 0 || index >= PageCount()) return false;
  if (index == impl_->active) return true;
  if (impl_->active >= 0 && !impl_->pages[impl_->active]->OnKillActive()) return false;
  ActivatePage(index);
  return true;
}

DialogWindow* PlatformPropertySheet::MakeWindow(QWidget* parent, bool buttons) {
  auto* window = new DialogWindow(parent, [this] { OnCancel(); });
  window->setWindowTitle(QString::fromStdString(impl_->caption));
  auto* column = new QVBoxLayout(window);
  impl_->tabs = new QTabWidget(window);
  // Every tab is in sight at once, never behind a scroll arrow.
  impl_->tabs->setUsesScrollButtons(false);
  // The sheet takes the size of its largest page from the start, so that
  // it keeps one size whichever tab is opened.
  QSize largest;
  for (PlatformPropertyPage* page : impl_->pages) largest = largest.expandedTo(PageSizeHint(page->Layout()));
  for (PlatformPropertyPage* page : impl_->pages) {
    auto* body = new QWidget;
    body->setMinimumSize(largest);
    impl_->tabs->addTab(body, QString::fromStdString(page->Caption()));
  }
  column->addWidget(impl_->tabs);
  if (buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (SheetButton& button : impl_->buttons) {
      // Created without text or state; Open fills these in through ShowButtonState.
      button.widget = new QPushButton(window);
      button.widget->setDefault(button.id == kDlgOk);
      // A copy of the id for the click handler, since the loop variable does not outlast the loop.
      const int id = button.id;
      QObject::connect(button.widget, &QPushButton::clicked, button.widget, [this, id] { PressButton(id); });
      row->addWidget(button.widget);
    }
    column->addLayout(row);
  }
  // Connected after the tabs are added, because adding the first one already emits currentChanged,
  // at a time when the sheet is not open.
  QObject::connect(impl_->tabs, &QTabWidget::currentChanged, impl_->tabs, [this](int index) {
    if (SetActivePage(index)) return;
    const QSignalBlocker blocker(impl_->tabs);
    // The user's click has already moved the tab, so a refusal moves it back, with signals blocked
    // so that the page is not asked again.
    impl_->tabs->setCurrentIndex(impl_->active);
  });
  impl_->window = window;
  return window;
}

int PlatformPropertySheet::DoModal() {
  if (impl_->open) return -1;
  impl_->modal = true;
  if (DialogHandlerInstalled()) return RunScriptedSheet(*this);
  // Deleted on return, after Close has let go of it.
  std::unique_ptr<DialogWindow> window(MakeWindow(DialogParentWindow(), true));
  Open();
  OnInitSheet();
  // OnInitSheet may already have ended the sheet. Ending a dialog before exec does not stop exec
  // from opening it, hence the test.
  if (!impl_->ended) window->exec();
  Close();
  return impl_->result;
}

bool PlatformPropertySheet::Create(PlatformMdiFrame& owner) {
  if (impl_->open) return false;
  impl_->modal = false;
  // The frame's window owns it as its parent until DestroyWindow disposes of it.
  DialogWindow* window = MakeWindow(&owner.Window(), false);
  window->setWindowFlag(Qt::Tool);
  Open();
  OnInitSheet();
  // Ending a modeless sheet in OnInitSheet destroys it at once, and there is then nothing to show.
  if (impl_->open) ShowWindow(true);
  return true;
}

void PlatformPropertySheet::DestroyWindow() {
  // The window of a modal sheet belongs to DoModal, which closes it itself.
  if (!impl_->open || impl_->modal) return;
  // Taken before Close, which clears the member.
  QPointer<DialogWindow> window = impl_->window;
  Close();
  impl_->visible = false;
  if (window != nullptr) {
    window->hide();
    // Deletion is put off because this can run inside a signal or event handler of the window
    // itself.
    window->deleteLater();
  }
}

void PlatformPropertySheet::ShowWindow(bool show) {
  if (!impl_->open || impl_->modal) return;
  impl_->visible = show;
  if (impl_->window == nullptr) return;
  if (show) {
    impl_->window->show();
    impl_->window->raise();
  } else {
    impl_->window->hide();
  }
}

bool PlatformPropertySheet::IsWindowVisible() const { return impl_->open && !impl_->modal && impl_->visible; }

// A modeless sheet is taken down here. For a modal one, done makes exec return and DoModal does
// the closing; without a window the ended flag and the result are all that is recorded.
void PlatformPropertySheet::EndDialog(int result) {
  if (!impl_->open) return;
  impl_->ended = true;
  impl_->result = result;
  if (!impl_->modal)
    DestroyWindow();
  else if (impl_->window != nullptr)
    impl_->window->done(result);
}

void PlatformPropertySheet::PressButton(int id) {
  if (!impl_->open) return;
  if (id == kDlgOk) OnOK();
  if (id == kDlgCancel) OnCancel();
  if (id == kDlgApplyNow) OnApplyNow();
}

void PlatformPropertySheet::OnOK() {
  if (impl_->active >= 0 && !impl_->pages[impl_->active]->OnKillActive()) return;
  // Pages that were never opened have no controls and are passed over.
  for (PlatformPropertyPage* page : impl_->pages)
    if (page->HasWindow()) page->OnOK();
  EndDialog(kDlgOk);
}

void PlatformPropertySheet::OnCancel() { EndDialog(kDlgCancel); }

void PlatformPropertySheet::OnApplyNow() {
  if (impl_->active >= 0 && !impl_->pages[impl_->active]->OnKillActive()) return;
  // The first page that refuses stops the round: pages before it have been applied, later ones
  // have not, and Apply stays enabled.
  for (PlatformPropertyPage* page : impl_->pages)
    if (page->HasWindow() && !page->OnApply()) return;
  EnableButton(kDlgApplyNow, false);
}

// Works without a widget too. Open restores the default texts and states, so a change lasts only
// if it is made after that, for instance in OnInitSheet.
void PlatformPropertySheet::SetButtonText(int id, std::string_view text) {
  if (SheetButton* button = impl_->Button(id)) {
    button->text = text;
    ShowButtonState(*button);
  }
}

std::string PlatformPropertySheet::ButtonText(int id) const {
  const SheetButton* button = impl_->Button(id);
  return button != nullptr ? button->text : std::string();
}

void PlatformPropertySheet::EnableButton(int id, bool enable) {
  if (SheetButton* button = impl_->Button(id)) {
    button->enabled = enable;
    ShowButtonState(*button);
  }
}

// An unknown id counts as disabled, as it counts as hidden in IsButtonVisible.
bool PlatformPropertySheet::IsButtonEnabled(int id) const {
  const SheetButton* button = impl_->Button(id);
  return button != nullptr && button->enabled;
}

void PlatformPropertySheet::ShowButton(int id, bool show) {
  if (SheetButton* button = impl_->Button(id)) {
    button->visible = show;
    ShowButtonState(*button);
  }
}

bool PlatformPropertySheet::IsButtonVisible(int id) const {
  const SheetButton* button = impl_->Button(id);
  return button != nullptr && button->visible;
}
