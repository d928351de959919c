// The APT CL statement interpreter: one line of APT CL text at a time into
// the toolpath, the reader state and, for stock statements, the solids list.
#pragma once

#include <cstdint>

// Stop codes of NcProcessLine.
enum AptStopCode : std::int16_t {
  kAptStopMotion = 1,    // the statement made a motion
  kAptStopAccepted = 2,  // accepted or ignored, no motion
  kAptStopRejected = 3,  // rejected and logged
  kAptStopBadGoto = 5,   // a GOTO rejected and logged
};

// Interprets one zero-terminated line (length is not used). buildSolids:
// stock and fixture statements make solids-list nodes.
std::int16_t NcProcessLine(char* line, int length, bool buildSolids);

// Whether a text line holds part of a statement rather than blanks, a "!"
// line or a "$$" comment. commentOpen: a comment ending in a single "$"
// goes on from the line before; set for the next line.
bool AptLineHoldsStatementText(const char* line, bool& commentOpen);

// Start-up: clears every reader global and resets the reader.
void InitReaderTables();
