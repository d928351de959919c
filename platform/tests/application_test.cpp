/*
 * Checks the message pump of PlatformApplication with real Qt events: dispatch order, idle passes,
 * the hook that sees keys before delivery, and the current-application pointer. Test objects
 * record what reaches them, in the shared journal or in their own members, and each test posts
 * events, pumps once and compares the records.
 */
#include "platform/application.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/mdi_frame.h"
#include "platform/tests/support/qt_test_application.h"

namespace {

// Shared by the application and the receiver object, so one list shows the order between messages
// and idle passes; SetUp empties it for each test.
std::vector<std::string> journal;

class JournalApplication : public PlatformApplication {
 public:
  JournalApplication() : PlatformApplication({"part.apt"}) {}
  bool consumeKeys = false;
  std::vector<PlatformMessage> messages;

  bool OnIdle(int count) override {
    journal.push_back("idle" + std::to_string(count));
    // Asks for no further idle time, yet the first test still expects a second pass.
    return false;
  }
  bool PreTranslateMessage(const PlatformMessage& message) override {
    messages.push_back(message);
    return consumeKeys;
  }
};

class JournalObject : public QObject {
 protected:
  bool event(QEvent* event) override {
    // Only the posted user events are recorded; others keep their normal handling and stay out of
    // the journal.
    if (event->type() != QEvent::User) return QObject::event(event);
    journal.push_back("message");
    return true;
  }
};

class KeyWidget : public QWidget {
 public:
  int keys = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    journal.clear();
  }
};

TEST_F(ApplicationTest, PumpDispatchesEveryPendingMessageThenRunsTwoIdlePasses) {
  JournalApplication application;
  JournalObject receiver;
  // Posting only queues the events, and Qt owns and deletes them; none is handled before the pump
  // runs.
  for (int i = 0; i < 3; ++i) QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));

  application.PumpMessages();

  EXPECT_EQ(journal, (std::vector<std::string>{"message", "message", "message", "idle0", "idle1"}));
}

TEST_F(ApplicationTest, KeysAreShownToThePreTranslateHookOnceBeforeDelivery) {
  JournalApplication application;
  KeyWidget widget;
  widget.show();
  widget.setFocus();
  // Posted to the native window, not the widget, so a key passes through window and widget. The
  // hook must still see it once, hence two messages for two keys.
  QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // Alt turns the key into a system key press, which the hook must report as a kind of its own.
  QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier));

  application.PumpMessages();

  ASSERT_EQ(application.messages.size(), 2u);
  EXPECT_EQ(application.messages[0].kind, PlatformMessageKind::kKeyDown);
  EXPECT_EQ(application.messages[0].keyCode, kVkEscape);
  EXPECT_EQ(application.messages[1].kind, PlatformMessageKind::kSysKeyDown);
  EXPECT_EQ(application.messages[1].keyCode, 'A');
  // The hook returned false, so both keys, the Alt one included, still reach the widget.
  EXPECT_EQ(widget.keys, 2);
}

TEST_F(ApplicationTest, AConsumedMessageIsNotDelivered) {
  JournalApplication application;
  application.consumeKeys = true;
  KeyWidget widget;
  widget.show();
  widget.setFocus();
  QCoreApplication::postEvent(widget.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));

  application.PumpMessages();

  // The hook saw the key, which shows that it was consumed there and not simply lost.
  EXPECT_EQ(application.messages.size(), 1u);
  EXPECT_EQ(widget.keys, 0);
}

TEST_F(ApplicationTest, ArgumentsAndCurrentApplication) {
  {
    // The inner scope ends the application's life, so the check after it sees the pointer cleared.
    JournalApplication application;
    EXPECT_EQ(PlatformApplication::Current(), &application);
    EXPECT_EQ(application.Arguments(), std::vector<std::string>{"part.apt"});
  }
  EXPECT_EQ(PlatformApplication::Current(), nullptr);
}

}  // namespace
