// Reporting: every text the engine and the toolpath readers show the user
// goes to the status bar, or as a report to the beep, the status bar and
// the verification log. The usual way: format a string-table text into
// ncEngine.messageText with FormatMessageText, then report it.
#pragma once

#include <string>
#include <string_view>

// The string-table text of an id, zero-terminated ("" for an unknown id).
const char* NcText(unsigned id);
// printf-style formatting into a new string.
std::string FormatText(const char* format, ...);
// Formats the text of an id with its arguments into ncEngine.messageText.
const std::string& FormatMessageText(unsigned id, ...);

// An empty text does nothing; otherwise the warning beep, the status bar
// and one line of the verification log.
void ReportMessage(std::string_view text);
// Puts the text into the main status-bar pane.
void ShowStatusText(std::string_view text);

// A text for the current run-time error number (errno).
const char* SysErrorText();
