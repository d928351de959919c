/*
 * Wraps Qt and file system calls for the beep, the override cursors, starting a program and
 * finding the running program's folder. Both cursors share Qt's single override stack, so an end
 * takes off whichever was begun last. An installed start handler answers StartDetachedProcess
 * before its arguments are looked at.
 */
#include "platform/desktop_services.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QStringList>

void PlatformBeep() { QApplication::beep(); }

void BeginWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void BeginCrossCursor() { QApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); }

void EndCrossCursor() { EndWaitCursor(); }

void EndWaitCursor() {
  // An end without a begin changes nothing.
  if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

namespace {

ProcessStartHandler& StartHandler() {
  static ProcessStartHandler handler;
  return handler;
}

}  // namespace

void SetProcessStartHandler(ProcessStartHandler handler) { StartHandler() = std::move(handler); }

bool StartDetachedProcess(const std::vector<std::string>& arguments) {
  if (StartHandler()) return StartHandler()(arguments);
  // The first entry is the program itself, so an empty list starts nothing.
  if (arguments.empty()) return false;
  QStringList rest;
  for (std::size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdString(arguments[i]);
  return QProcess::startDetached(QString::fromStdString(arguments[0]), rest);
}

std::string RunningProgramFolder() {
  std::error_code error;
  // On Linux this link names the file of the running process.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}
