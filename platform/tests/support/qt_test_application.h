// One Qt application for a whole test program, made on first use, and a
// wait that runs the event loop until a condition holds.
#pragma once

#include <functional>

#include <QApplication>
#include <QElapsedTimer>

inline void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "kolbrane_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals may be gone by the time statics are.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// Processes events until done() holds or the time is up; answers done().
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
