// The session logs of the machine simulation: the output log (what was
// loaded and run) and the error log (collisions, travel limits). Their users
// name the files (work directory + "/session.log" and "/session.err") before
// the session starts; Start truncates a log and opens it for appending, End
// writes the close block and closes it, and a write to a closed log reopens
// it for appending. A log without a name or that cannot be opened writes
// nothing; the session goes on.
#pragma once

#include <string>

#include "foundation/library_string.h"
#include "foundation/text_file.h"

extern TextFile OutputLog;
extern TextFile ErrorLog;

// Opens the log with a stdio mode unless it is open already.
void OpenOutputLogFile(const char* mode);
void CloseOutputLogFile();
// Appends text (as it is, no format) and a newline when asked. -1 when the
// log has no name, else the open flag: 1 once written, 0 when the log could
// not be opened.
int WriteOutputLog(const String& text, bool newline);
// The title, then "Machine: " and "NC Program: " lines.
void WriteOutputLogSessionInfo(const String& machineName, const String& programName);
// Truncates the log to its title and writes the start-time block.
void StartOutputLog();
// Writes the close-time block and "Session completed", then closes the log.
void EndOutputLog();
// True when a write, open or close of the named log failed since its
// Start: the file does not hold what was written.
bool OutputLogFailed();
// The system's text for why the first failure since Start happened; "" when
// none did.
std::string OutputLogFailure();

void OpenErrorLogFile(const char* mode);
void CloseErrorLogFile();
int WriteErrorLog(const String& text, bool newline);
void WriteErrorLogSessionInfo(const String& machineName, const String& programName);
void StartErrorLog();
void EndErrorLog();
bool ErrorLogFailed();
std::string ErrorLogFailure();
// A tab and the text; only while the error log is open.
void WriteErrorLogIndented(const String& text, bool newline);
