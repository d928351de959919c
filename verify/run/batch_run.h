// The batch run: the toolpath files named by a batch file, one a line, run
// one after the other to their ends, each leaving its WIP file.
#pragma once

#include <string>

// Opens a batch file and loads the program of its first line; the run state
// becomes "batch prepared", so that the next start runs the whole batch. A
// missing or empty file is reported and nothing is loaded.
bool ReadBatchFile(const std::string& path);
// After a program of the batch has run to its end: writes its WIP file and
// loads and enters the next program, or, at the end of the batch file,
// returns to the ordinary run state and stops the run.
void RunNextBatchEntry();
// A stop during a batch run: the batch is prepared again, so that the next
// start runs the rest of it.
void NcStopBatchRun();
// Closes the batch file, if one is open.
void CloseBatchFile();
