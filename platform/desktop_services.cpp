#include "platform/desktop_services.h"

#include <QApplication>
#include <QCursor>

void PlatformBeep() { QApplication::beep(); }

void BeginWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void EndWaitCursor() {
  if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}
