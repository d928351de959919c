// What the toolpath readers share: the tally of one read, the handing of a
// line to the interpreter, and the end of a read.
#pragma once

#include <cstdio>
#include <string>

#include "apt/inc_reader.h"

struct ToolpathReadTally {
  int failedLines = 0;
  bool anyAccepted = false;  // a statement (not a blank or comment line) was accepted or made a motion
  // The share of the file read, as last shown.
  std::FILE* file = nullptr;
  long fileSize = 0;
  int shownPercent = 0;
};

// Called before each line: now and then shows the share of the file read
// and lets Escape be seen. False, after telling so, once Escape asked to
// end the read.
bool ToolpathReadGoesOn(const std::string& path, ToolpathReadTally& tally);

// Hands one line (without its line end) to NcProcessLine and counts the
// outcome.
void ProcessToolpathLine(std::string& line, bool buildSolids, ToolpathReadTally& tally);

// Where the failed-lines summary goes: the status line after a beep, or a
// full report that the log keeps as well.
enum class ReadSummaryRoute { kStatusLine, kReport };

// The end of a read that reached the end of its file: tells about failed
// lines or a file without statements, asks for the WIP file the program
// wants at the end of the run, and marks coinciding motions. True when a
// statement was accepted and no line failed.
bool FinishToolpathRead(const std::string& path, const ToolpathReadTally& tally,
                        ReadSummaryRoute route);

// Reads the lines of an open file into the tally; false when it had to stop
// before the end of the file (after telling why).
using ToolpathLineReader = bool (*)(std::FILE* file, const std::string& path, bool buildSolids,
                                    ToolpathReadTally& tally);

// One whole-file read of an open file: splits its name, numbers its lines
// from 1, reads them, tells about a read error or finishes the read, closes
// the file and keeps its line count.
bool ReadOpenedToolpath(std::FILE* file, const std::string& path, bool buildSolids,
                        ToolpathLineReader readLines, ReadSummaryRoute route);

// Reads one line without its line end ("\n" or "\r\n"). Characters beyond
// kToolpathMaxLine are passed over and whole is cleared. False at the end
// of the file when nothing was read.
bool ReadToolpathTextLine(std::FILE* file, std::string& line, bool& whole);
// Printable characters, tabs and bytes from 0x80 up (Latin-1 or UTF-8 text).
bool IsToolpathTextLine(const std::string& line);

// What the user is told of a file the readers refuse whole: one holding
// binary data, or one without a statement.
std::string BinaryDataText(const std::string& path);
std::string NoStatementText(const std::string& path);
// Says the first as ReportMessage does.
void ReportBinaryData(const std::string& path);

// What the user is told of an INC file whose header the reader refuses;
// "" for a header it takes.
std::string IncHeaderRefusal(IncHeaderCheck check);
