/*
 * Runs two session logs through one set of functions that take a SessionLog record; the public
 * functions choose the output or the error record. Text goes through WriteLog, which opens a
 * closed log for appending, flushes after each call and notes a failure without stopping the
 * session. The reason for the first failure stays in the record until StartLog clears it.
 */
#include "foundation/session_logs.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "foundation/regular_file.h"

TextFile OutputLog;
TextFile ErrorLog;

namespace {

constexpr const char* kFramingLine = "---------------------------------------------------";

struct SessionLog {
  // A reference, so the name that users give to OutputLog or ErrorLog is the one these functions
  // see.
  TextFile& file;
  const char* title;
  const char* sessionTitle;
  // 1 while the log is open, else 0; WriteLog hands it to its caller.
  std::int16_t open = 0;
  // A write, open or close of the log failed since its start, and why
  // the first one did.
  bool failed = false;
  std::string failure;
};

void Fail(SessionLog& log, const std::string& reason) {
  // Only the first reason is kept: when an open fails and a later write fails too, the text stays
  // that of the open.
  if (!log.failed) log.failure = reason;
  log.failed = true;
}

// Callers set errno to 0 before the call that may fail, so a failure that sets no number is
// reported as EIO and not as some older error.
void Fail(SessionLog& log) { Fail(log, SystemErrorText(errno != 0 ? errno : EIO)); }

SessionLog outputLog{OutputLog, "Gantrove Version 1.5  Output log file", "Gantrove Version 1.5  Output log file"};
SessionLog errorLog{ErrorLog, "Gantrove Version 1.5  Simulation Error Log file",
                    "Gantrove Version 1.5.  Simulation Error Log file"};

void OpenLog(SessionLog& log, const char* mode) {
  // An open log keeps its stream whatever the mode, so "w" does not empty it here.
  if (log.open == 1) return;
  // A named pipe would hold the session until something read it.
  if (const std::string kind = NotWritableInPlaceText(log.file.GetName().Text()); !kind.empty()) {
    Fail(log, kind);
    return;
  }
  errno = 0;
  if (log.file.Open(mode)) {
    log.open = 1;
  } else {
    Fail(log);
  }
}

void CloseLog(SessionLog& log) {
  errno = 0;
  if (!log.file.Close()) Fail(log);
  // The flag drops even when the close failed, so the next write opens the log anew.
  log.open = 0;
}

bool HasName(const SessionLog& log) { return log.file.GetName().Length() > 0; }

int WriteLog(SessionLog& log, const String& text, bool newline) {
  if (!HasName(log)) return -1;
  if (log.open != 1) OpenLog(log, "a+");
  // After a failed open the flag is still 0, so each later write tries the open again.
  if (log.open != 1) return log.open;
  std::FILE* stream = log.file.GetFile();
  // With a null pointer no text is written, but a newline that was asked for still is.
  const char* characters = text.CharAt(0);
  errno = 0;
  if ((characters && std::fputs(characters, stream) == EOF) || (newline && std::fputc('\n', stream) == EOF) ||
      std::fflush(stream) == EOF) {
    Fail(log);
  }
  // This is the open flag, so it is 1 even after a failed write; that failure shows only in
  // log.failed.
  return log.open;
}

// The local time in the form "Mon Dec  7 22:00:00 2026\n".
String TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[64] = "";
  // When the time cannot be converted, the text stays empty and the block is written without it.
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
  return String(text);
}

void WriteTimeBlock(SessionLog& log, const char* label) {
  WriteLog(log, kFramingLine, true);
  WriteLog(log, label, false);
  // TimeText already ends in a newline, so the one added here leaves an empty line before the
  // closing frame.
  WriteLog(log, TimeText(), true);
  WriteLog(log, kFramingLine, true);
}

void WriteSessionInfo(SessionLog& log, const String& machineName, const String& programName) {
  WriteLog(log, log.sessionTitle, true);
  WriteLog(log, "Machine: ", false);
  WriteLog(log, machineName, true);
  WriteLog(log, "NC Program: ", false);
  WriteLog(log, programName, true);
}

// A log still open from earlier writes is closed first, so that Start
// always empties it.
void StartLog(SessionLog& log) {
  CloseLog(log);
  // Cleared after the close, so that trouble in closing an earlier session does not count against
  // the new one.
  log.failed = false;
  log.failure.clear();
  OpenLog(log, "w");
  WriteLog(log, log.title, true);
  CloseLog(log);
  // Mode "w" was needed only to empty the file; with "a+" each write lands at the end, even if
  // something else has added to the file meanwhile.
  OpenLog(log, "a+");
  WriteTimeBlock(log, "Start Time: ");
}

void EndLog(SessionLog& log) {
  if (!HasName(log)) return;
  // If the log was closed meanwhile, the first write of this block reopens it for appending.
  WriteTimeBlock(log, "Close Time: ");
  WriteLog(log, "Session completed", true);
  CloseLog(log);
}

}  // namespace

void OpenOutputLogFile(const char* mode) { OpenLog(outputLog, mode); }
void CloseOutputLogFile() { CloseLog(outputLog); }
int WriteOutputLog(const String& text, bool newline) { return WriteLog(outputLog, text, newline); }
void WriteOutputLogSessionInfo(const String& machineName, const String& programName) {
  WriteSessionInfo(outputLog, machineName, programName);
}
void StartOutputLog() { StartLog(outputLog); }
bool OutputLogFailed() { return outputLog.failed; }
std::string OutputLogFailure() { return outputLog.failure; }
void EndOutputLog() { EndLog(outputLog); }

void OpenErrorLogFile(const char* mode) { OpenLog(errorLog, mode); }
void CloseErrorLogFile() { CloseLog(errorLog); }
int WriteErrorLog(const String& text, bool newline) { return WriteLog(errorLog, text, newline); }
void WriteErrorLogSessionInfo(const String& machineName, const String& programName) {
  WriteSessionInfo(errorLog, machineName, programName);
}
void StartErrorLog() { StartLog(errorLog); }
bool ErrorLogFailed() { return errorLog.failed; }
std::string ErrorLogFailure() { return errorLog.failure; }
void EndErrorLog() { EndLog(errorLog); }

void WriteErrorLogIndented(const String& text, bool newline) {
  // Without this test WriteLog would reopen a closed log.
  if (errorLog.open != 1) return;
  WriteLog(errorLog, "\t", false);
  WriteLog(errorLog, text, newline);
}
