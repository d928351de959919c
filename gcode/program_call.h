// ProgramCall: where one level of program execution reads its lines: the
// main program in the emulator's input, or a subprogram or macro called by
// M98 or G65 from the program file, with its repeat count, its variables
// and its open WHILE loops.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "gcode/macro_interpreter.h"

struct ProgramCall {
  ProgramCall() = default;
  ProgramCall(const ProgramCall&) = delete;
  ProgramCall& operator=(const ProgramCall&) = delete;
  ~ProgramCall() {
    if (ownsFile && file != nullptr) std::fclose(file);
  }

  struct Loop {
    int number;  // the DO number
    long start;  // where its WHILE line begins
    int line;    // the line number before the WHILE line
  };

  std::FILE* file = nullptr;  // a called program's own handle; the input for the main program
  bool ownsFile = false;
  long start = 0;       // where the program's first line begins
  int startLine = 0;    // the line number before it
  long lineStart = 0;   // where the line last read begins
  long next = 0;        // where the next line begins: the file's position, counted as read
  long furthest = 0;    // the furthest the program has read
  bool readAgain = false;  // the line last read was read before
  int line = 0;         // the line number of the line last read
  int repeatsLeft = 1;
  int number = 0;               // a called program's number
  bool reportedNoEnd = false;   // that it has no end was logged
  MacroInterpreter* macro = nullptr;  // the variables of this level
  std::unique_ptr<MacroInterpreter> ownMacro;
  std::vector<Loop> loops;
};
