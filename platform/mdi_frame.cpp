/*
 * Implements the main frame on top of a Qt main window with an MDI area. CreateFrame must come
 * first, since most other methods use the window it makes. Menu entries are kept in a map by
 * command id; a choice runs through ExecuteCommand, and an update writes the command's state back
 * into the entry, with the active child's view asked before the frame in both cases. Closing only
 * marks and hides the window and ends the event loop; the window object lives until the frame
 * itself is destroyed.
 */
#include "platform/mdi_frame.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QTimer>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/doc_template.h"
#include "platform/frame_window.h"
#include "platform/mdi_frame_impl.h"
#include "platform/status_panes.h"

namespace {

// Menus let the pointer rest on a grey entry, so that the status bar shows
// its prompt, which says what enables it.
class MenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// Declared ahead because the two functions call each other to build nested menus.
void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, PlatformMdiFrame& frame,
                  std::map<int, QAction*>& actions);

// An item with entries of its own becomes a submenu, one with id 0 a separator, and the rest
// become commands. The order of the tests matters: a submenu may have id 0 as well.
void AddMenuItem(QMenu& menu, const MenuItem& item, PlatformMdiFrame& frame, std::map<int, QAction*>& actions) {
  const QString text = QString::fromStdString(item.text);
  if (!item.items.empty()) {
    AddMenuItems(*menu.addMenu(text), item.items, frame, actions);
  } else if (item.id == 0) {
    menu.addSeparator();
  } else {
    QAction* action = menu.addAction(text);
    const int id = item.id;
    // The id is captured by value, as the item need not outlive this call; the frame is captured
    // by reference and must outlive its menus.
    QObject::connect(action, &QAction::triggered, [&frame, id] { frame.ExecuteCommand(id); });
    // If an id occurs twice, both entries run the command, but only the last one added is in the
    // map and gets its state updated.
    actions[id] = action;
  }
}

void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, PlatformMdiFrame& frame,
                  std::map<int, QAction*>& actions) {
  for (const MenuItem& item : items) AddMenuItem(menu, item, frame, actions);
}

}  // namespace

PlatformMdiFrame::PlatformMdiFrame() : impl_(std::make_unique<Impl>()) {}

PlatformMdiFrame::~PlatformMdiFrame() {
  // The dialogs go while the window and the list that tracks them still exist.
  CloseModelessDialogs();
  PlatformApplication* application = PlatformApplication::Current();
  // The application must not keep a pointer to a dead frame; another main window is left in place.
  if (application != nullptr && application->MainWindow() == this) application->SetMainWindow(nullptr);
}

bool PlatformMdiFrame::CreateFrame(std::string_view title, const std::vector<MenuItem>& menu) {
  impl_->window = std::make_unique<FrameWindow>(*this);
  impl_->mdiArea = new QMdiArea;
  // The window takes ownership of the area here, so the plain pointer needs no delete.
  impl_->window->setCentralWidget(impl_->mdiArea);
  // The default placement: three quarters of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // An eighth is left free on each side: a screen 1600 wide gives a left edge at 200 and a width
    // of 1200.
    impl_->window->setGeometry(room.x() + room.width() / 8, room.y() + room.height() / 8, room.width() * 3 / 4,
                               room.height() * 3 / 4);
  }
  SetTitle(title);
  for (const MenuItem& popup : menu) {
    QMenu* bar = impl_->window->menuBar()->addMenu(QString::fromStdString(popup.text));
    AddMenuItems(*bar, popup.items, *this, impl_->actions);
  }
  // Entries show the state of their commands when their menu opens. A
  // menu that opens over a tool bar hides the pointer's way out of it, so
  // a button's prompt is taken from the status bar here.
  auto* menuStyle = new MenuStyle;
  // setStyle does not take ownership, so the window is made the parent and deletes the style.
  menuStyle->setParent(impl_->window.get());
  // The search goes through all levels, so nested submenus are refreshed on opening as well.
  for (QMenu* submenu : impl_->window->menuBar()->findChildren<QMenu*>()) {
    submenu->setStyle(menuStyle);
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this, submenu] {
      if (auto* status = impl_->window->findChild<QStatusBar*>()) status->clearMessage();
      for (QAction* action : submenu->actions())
        for (const auto& [id, held] : impl_->actions)
          if (held == action) {
            // The cached view pointer is renewed before each use, since the active child may have
            // changed or closed since the last update.
            impl_->viewCommands = ActiveViewCommands();
            impl_->ApplyUpdate(id, *action);
          }
    });
  }
  return OnCreate() != -1;
}

void PlatformMdiFrame::OnClose() { DestroyWindow(); }
void PlatformMdiFrame::OnSize(SizeKind, int, int) {}
void PlatformMdiFrame::OnKeyDown(int) {}
void PlatformMdiFrame::OnTimer(unsigned) {}
bool PlatformMdiFrame::PreTranslateMessage(const PlatformMessage&) { return false; }
void PlatformMdiFrame::OnDropFiles(const std::vector<std::string>&) {}

void PlatformMdiFrame::DragAcceptFiles(bool accept) { impl_->window->setAcceptDrops(accept); }

void PlatformMdiFrame::SendCloseRequest() {
  // A frame already being destroyed takes no further close request.
  if (IsWindow()) OnClose();
}

void PlatformMdiFrame::DestroyWindow() {
  // A second call does nothing, because IsWindow is false once the flag below is set.
  if (!IsWindow()) return;
  // Set before anything else, so that a close event arriving from here on is accepted without
  // asking OnClose again.
  impl_->window->destroying = true;
  CloseModelessDialogs();
  // No OnTimer call may reach a frame that is shutting down.
  for (auto& [id, timer] : impl_->timers) timer->stop();
  impl_->window->hide();
  QCoreApplication::quit();
}

bool PlatformMdiFrame::IsWindow() const { return impl_->window && !impl_->window->destroying; }

void PlatformMdiFrame::ShowWindow(ShowCommand command) {
  // Taken before the switch, so that the bars are shown again only when the window goes from
  // hidden to visible.
  const bool wasShown = impl_->window->isVisible();
  switch (command) {
    case ShowCommand::kHide:
      impl_->window->hide();
      break;
    case ShowCommand::kNormal:
      impl_->window->show();
      break;
    case ShowCommand::kMinimized:
      impl_->window->showMinimized();
      break;
    case ShowCommand::kMaximized:
      impl_->window->showMaximized();
      break;
  }
  // A floating bar shown before the frame is not known by the window
  // manager as the frame's own, and the frame then covers it: shown again
  // after the frame, it stays above it.
  if (wasShown || !impl_->window->isVisible()) return;
  // A docked bar is no window of its own and is passed over; so is a floating bar that is hidden.
  for (const auto& [id, bar] : impl_->bars)
    if (bar->isWindow() && bar->isVisible()) {
      bar->hide();
      bar->show();
    }
}

bool PlatformMdiFrame::IsVisible() const { return impl_->window->isVisible(); }
bool PlatformMdiFrame::IsIconic() const { return impl_->window->isMinimized(); }
bool PlatformMdiFrame::IsZoomed() const { return impl_->window->isMaximized(); }

void PlatformMdiFrame::BringToTop() {
  // showNormal is kept for a minimised window; a maximised one would lose its state by it.
  if (IsIconic()) impl_->window->showNormal();
  impl_->window->show();
  impl_->window->raise();
  impl_->window->activateWindow();
  // The last active pop-up (a modal dialog) comes to the front as well.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

void PlatformMdiFrame::SetTitle(std::string_view title) {
  impl_->window->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

std::string PlatformMdiFrame::Title() const { return impl_->window->windowTitle().toStdString(); }

// These two include the title bar and borders; the client sizes below are those of the MDI area
// alone.
int PlatformMdiFrame::WindowWidth() const { return impl_->window->frameGeometry().width(); }
int PlatformMdiFrame::WindowHeight() const { return impl_->window->frameGeometry().height(); }
int PlatformMdiFrame::ClientWidth() const { return impl_->mdiArea->width(); }
int PlatformMdiFrame::ClientHeight() const { return impl_->mdiArea->height(); }

void PlatformMdiFrame::Resize(int width, int height) { impl_->window->resize(width, height); }

// The rectangle is that of the restored window even while it is maximised or minimised, so that
// saving and setting it again keeps the normal size. The flags and the minimised and maximised
// positions keep their defaults.
WindowPlacement PlatformMdiFrame::GetWindowPlacement() const {
  WindowPlacement placement;
  placement.showCmd = static_cast<unsigned>(IsIconic()   ? ShowCommand::kMinimized
                                            : IsZoomed() ? ShowCommand::kMaximized
                                                         : ShowCommand::kNormal);
  // Qt may have no valid normal geometry, and the current one then stands in.
  const QRect normal = impl_->window->normalGeometry().isValid() ? impl_->window->normalGeometry()
                                                                  : impl_->window->geometry();
  placement.left = normal.x();
  placement.top = normal.y();
  // Right and bottom are exclusive, left plus width; QRect's own right() would be one less.
  placement.right = normal.x() + normal.width();
  placement.bottom = normal.y() + normal.height();
  return placement;
}

void PlatformMdiFrame::SetWindowPlacement(const WindowPlacement& placement) {
  const int width = placement.right - placement.left;
  const int height = placement.bottom - placement.top;
  // An empty or inverted rectangle is ignored and the window stays where it is. The rectangle is
  // set before the maximised state, so that it is the size to restore to.
  if (width > 0 && height > 0) impl_->window->setGeometry(placement.left, placement.top, width, height);
  // Bit 2 of the flags asks for maximised whatever the show command says. A minimised or hidden
  // show command is not applied here.
  if (placement.showCmd == static_cast<unsigned>(ShowCommand::kMaximized) || (placement.flags & 2) != 0)
    impl_->window->setWindowState(Qt::WindowMaximized);
}

CommandMap& PlatformMdiFrame::Commands() { return impl_->commands; }

CommandMap* PlatformMdiFrame::ActiveViewCommands() const {
  PlatformChildFrame* frame = ActiveChildFrame();
  // Null when no child is active or the child has no view, and the frame's own map then answers
  // alone.
  return frame == nullptr || frame->ActiveView() == nullptr ? nullptr : &frame->ActiveView()->Commands();
}

bool PlatformMdiFrame::ExecuteCommand(int id) {
  CommandMap* view = ActiveViewCommands();
  // The view has first refusal; a command it does not run falls through to the frame's map.
  if (view != nullptr && view->Execute(id)) return true;
  return impl_->commands.Execute(id);
}

void PlatformMdiFrame::UpdateCommandUi() {
  // Set once for the whole pass: the menu entries and the tool bars' callback below both read this
  // pointer.
  impl_->viewCommands = ActiveViewCommands();
  for (const auto& [id, action] : impl_->actions) impl_->ApplyUpdate(id, *action);
  for (const auto& [id, bar] : impl_->toolBars) bar->Update([this](int command) { return impl_->Update(command); });
}

CommandUi PlatformMdiFrame::UpdateCommand(int id) {
  // The active view is looked up again so that the answer matches what the menu would show now.
  impl_->viewCommands = ActiveViewCommands();
  return impl_->Update(id);
}

// Reads what the last update left in the menu entry and runs no handler; an id without an entry
// gives a default state.
CommandState PlatformMdiFrame::GetCommandState(int id) const {
  const auto found = impl_->actions.find(id);
  if (found == impl_->actions.end()) return {};
  const QAction& action = *found->second;
  return CommandState{true, action.isEnabled(), action.isChecked(), action.statusTip().toStdString()};
}

std::string PlatformMdiFrame::MenuItemText(int id) const {
  const auto found = impl_->actions.find(id);
  return found == impl_->actions.end() ? std::string() : found->second->text().toStdString();
}

void PlatformMdiFrame::SetMenuItemText(int id, std::string_view text) {
  const auto found = impl_->actions.find(id);
  if (found != impl_->actions.end())
    found->second->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PlatformMdiFrame::SetOneShotTimer(unsigned id, int milliseconds) {
  // A reference into the map: a new id starts as null and the timer made below is stored through
  // it.
  QTimer*& timer = impl_->timers[id];
  if (timer == nullptr) {
    // The window is the parent and deletes the timer.
    timer = new QTimer(impl_->window.get());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { OnTimer(id); });
  }
  // Starting a timer that is already running restarts it with the new interval, so an id has at
  // most one call pending.
  timer->start(milliseconds);
}

void PlatformMdiFrame::KillTimer(unsigned id) {
  const auto found = impl_->timers.find(id);
  // Only stopped, not removed, so the next start of this id uses the same timer.
  if (found != impl_->timers.end()) found->second->stop();
}

StatusPanes& PlatformMdiFrame::StatusBar() { return impl_->statusPanes; }

void PlatformMdiFrame::TileVertically() {
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* window : impl_->mdiArea->subWindowList())
    if (window->isVisible() && !window->isMinimized()) shown.push_back(window);
  // Also keeps the division below from dividing by zero.
  if (shown.empty()) return;
  // Side by side, each the full height of the area.
  const int width = impl_->mdiArea->viewport()->width() / static_cast<int>(shown.size());
  const int height = impl_->mdiArea->viewport()->height();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A maximised window has to be restored first for the new geometry to be its visible one.
    if (shown[i]->isMaximized()) shown[i]->showNormal();
    shown[i]->setGeometry(static_cast<int>(i) * width, 0, width, height);
  }
}

std::vector<PlatformChildFrame*> PlatformMdiFrame::ChildFrames() const {
  std::vector<PlatformChildFrame*> frames;
  for (QMdiSubWindow* window : impl_->mdiArea->subWindowList())
    if (auto* child = dynamic_cast<ChildFrameWindow*>(window); child != nullptr && child->Owner() != nullptr)
      frames.push_back(child->Owner());
  return frames;
}

PlatformChildFrame* PlatformMdiFrame::ActiveChildFrame() const {
  auto* child = dynamic_cast<ChildFrameWindow*>(impl_->mdiArea->activeSubWindow());
  return child == nullptr ? nullptr : child->Owner();
}

void PlatformMdiFrame::DrainWindowMessages() { QCoreApplication::sendPostedEvents(impl_->window.get()); }

std::vector<PlatformDialog*> PlatformMdiFrame::ModelessDialogs() const { return impl_->modeless; }

void PlatformMdiFrame::TrackModeless(PlatformDialog& dialog, bool open) {
  // Removed first in both cases, so a dialog is listed at most once, and one opened again moves to
  // the end.
  std::erase(impl_->modeless, &dialog);
  if (open) impl_->modeless.push_back(&dialog);
}

void PlatformMdiFrame::CloseModelessDialogs() {
  // Closes the latest dialog first. The list is read afresh each round because DestroyWindow may
  // change it through TrackModeless.
  while (!impl_->modeless.empty()) {
    PlatformDialog* dialog = impl_->modeless.back();
    // Taken off before the call, so the loop moves on whether or not the dialog takes itself off
    // the list.
    impl_->modeless.pop_back();
    dialog->DestroyWindow();
  }
}

QMainWindow& PlatformMdiFrame::Window() const { return *impl_->window; }

QMdiArea& PlatformMdiFrame::MdiArea() const { return *impl_->mdiArea; }
