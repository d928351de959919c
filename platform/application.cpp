/*
 * Wraps Qt's application object and leads its events through overridable hooks. An event filter
 * turns key and mouse-button presses into messages for PreTranslateMessage and notes when
 * something has happened that calls for an idle pass. When the dispatcher is about to block,
 * OnIdle runs with rising counts until it answers false. PumpMessages does the same work by hand
 * for long operations, draining the queue before it calls OnIdle.
 */
#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "platform/frame_window.h"
#include "platform/mdi_frame.h"

namespace {

PlatformApplication* currentApplication = nullptr;

// Upper bound on dispatcher rounds of one drain, so that timers that keep
// firing cannot hold a pump pass forever.
constexpr int kMaxDrainRounds = 1000;

// Other buttons answer false and leave kind untouched, so their presses go straight on to Qt
// without reaching the hook.
bool ButtonKind(Qt::MouseButton button, bool clientArea, PlatformMessageKind& kind) {
  switch (button) {
    case Qt::LeftButton:
      kind = clientArea ? PlatformMessageKind::kLButtonDown : PlatformMessageKind::kNcLButtonDown;
      return true;
    case Qt::RightButton:
      kind = clientArea ? PlatformMessageKind::kRButtonDown : PlatformMessageKind::kNcRButtonDown;
      return true;
    case Qt::MiddleButton:
      kind = clientArea ? PlatformMessageKind::kMButtonDown : PlatformMessageKind::kNcMButtonDown;
      return true;
    default:
      return false;
  }
}

// The key or button message of an event, when it is one the hooks see.
bool ToPlatformMessage(QObject* receiver, QEvent* event, PlatformMessage& message) {
  message = PlatformMessage{PlatformMessageKind::kKeyDown, 0, receiver, 0, 0};
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      message.kind = key->modifiers() & Qt::AltModifier ? PlatformMessageKind::kSysKeyDown
                                                         : PlatformMessageKind::kKeyDown;
      message.keyCode = VirtualKeyCode(*key);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool client = event->type() == QEvent::MouseButtonPress;
      message.x = static_cast<int>(mouse->position().x());
      message.y = static_cast<int>(mouse->position().y());
      return ButtonKind(mouse->button(), client, message.kind);
    }
    default:
      return false;
  }
}

// Events after which the idle passes run again.
bool EndsIdle(QEvent::Type type) {
  // Idle work such as updating commands can itself cause repaints and posted calls. If these
  // counted as activity, each idle pass could set off the next.
  switch (type) {
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Watches every event the application delivers: key and button messages
// reach the pre-translate hook once, at their native window, before any
// widget sees them.
class PlatformEventHook : public QObject {
 public:
  explicit PlatformEventHook(PlatformApplication& owner) : owner_(owner) {}
  // Starts true so that the first time the queue runs empty an idle pass follows.
  bool idlePending = true;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Noted before the message is offered to the hook, so a press that the hook consumes still
    // leads to an idle pass.
    if (EndsIdle(event->type())) idlePending = true;
    PlatformMessage message;
    // isWindowType holds for a QWindow and not for a QWidget, so the copies of an event that Qt
    // hands on to widgets are passed over.
    if (receiver->isWindowType() && ToPlatformMessage(receiver, event, message))
      return owner_.PreTranslateMessage(message);
    return false;
  }

 private:
  PlatformApplication& owner_;
};

struct PlatformApplication::Impl {
  std::vector<std::string> arguments;
  // QApplication keeps references to argc and argv for its whole life, and argv points into these
  // strings. They are declared before ownedApplication so that they are destroyed after it.
  std::vector<std::string> argvStorage;
  std::vector<char*> argv;
  int argc = 0;
  std::unique_ptr<QApplication> ownedApplication;
  std::unique_ptr<PlatformEventHook> hook;
  PlatformMdiFrame* mainWindow = nullptr;
  // Stops an event loop started inside OnIdle from entering the idle passes again.
  bool inIdle = false;
  PlatformApplication* previous = nullptr;  // current before this one
};

PlatformApplication::PlatformApplication(std::vector<std::string> arguments) : impl_(std::make_unique<Impl>()) {
  impl_->arguments = std::move(arguments);
  // When the process already has a Qt application, that one is used and ownedApplication stays
  // empty.
  if (QApplication::instance() == nullptr) {
    impl_->argvStorage.push_back("kolbrane");
    for (const std::string& argument : impl_->arguments) impl_->argvStorage.push_back(argument);
    // The pointers are taken after the last string is stored, because growing the vector could
    // move the characters. The closing null that argv needs is not counted in argc.
    for (std::string& argument : impl_->argvStorage) impl_->argv.push_back(argument.data());
    impl_->argv.push_back(nullptr);
    impl_->argc = static_cast<int>(impl_->argvStorage.size());
    impl_->ownedApplication = std::make_unique<QApplication>(impl_->argc, impl_->argv.data());
  }
  // Closing windows does not end the message loop; it runs until something asks it to quit.
  QApplication::setQuitOnLastWindowClosed(false);
  impl_->hook = std::make_unique<PlatformEventHook>(*this);
  qApp->installEventFilter(impl_->hook.get());
  // The hook is the connection's context object, so destroying the hook also cuts off this lambda,
  // which captures the application.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, impl_->hook.get(),
                   [this] {
                     if (!impl_->hook->idlePending || impl_->inIdle) return;
                     // Cleared before the passes run, so that events arriving during them ask for
                     // another round.
                     impl_->hook->idlePending = false;
                     impl_->inIdle = true;
                     for (int count = 0; OnIdle(count); ++count) {
                     }
                     impl_->inIdle = false;
                   });
  impl_->previous = currentApplication;
  currentApplication = this;
}

PlatformApplication::~PlatformApplication() {
  // The filter must come off while the Qt application still exists; impl_, which may own it, is
  // destroyed after this body.
  qApp->removeEventFilter(impl_->hook.get());
  impl_->hook.reset();
  if (currentApplication == this) currentApplication = impl_->previous;
}

PlatformApplication* PlatformApplication::Current() { return currentApplication; }

const std::vector<std::string>& PlatformApplication::Arguments() const { return impl_->arguments; }

bool PlatformApplication::OnIdle(int count) {
  if (count == 0 && impl_->mainWindow != nullptr) impl_->mainWindow->UpdateCommandUi();
  return false;
}

bool PlatformApplication::PreTranslateMessage(const PlatformMessage& message) {
  return impl_->mainWindow != nullptr && impl_->mainWindow->PreTranslateMessage(message);
}

int PlatformApplication::Run() {
  // A failed start skips the loop but still goes through ExitInstance, whose result is the exit
  // code.
  if (!InitInstance()) return ExitInstance();
  QApplication::exec();
  return ExitInstance();
}

void PlatformApplication::PumpMessages() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QCoreApplication::sendPostedEvents();
  // Without the wait flag, processEvents returns false once nothing is pending, which ends the
  // drain. The posted events are sent again afterwards for whatever the last handlers queued.
  for (int round = 0; round < kMaxDrainRounds && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
  }
  QCoreApplication::sendPostedEvents();
  OnIdle(0);
  OnIdle(1);
}

PlatformMdiFrame* PlatformApplication::MainWindow() const { return impl_->mainWindow; }

void PlatformApplication::SetMainWindow(PlatformMdiFrame* frame) { impl_->mainWindow = frame; }

bool PlatformHasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}
