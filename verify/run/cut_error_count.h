// The number of cut errors a run has reported since the program was last
// run from its start, and the end-of-program report that shows it.
#pragma once

int CutErrorCount();
void ClearCutErrorCount();
// Reports the end of the simulation file, whoever fed it (a file or a
// machine run), and, when cut errors were found, puts their number in the
// status bar after it so that they are seen without opening the log. A run
// whose stock lost no material says so in the log and the status bar.
void ReportEndOfSimulationFile();
// Whether the run reached the end of its program without removing any
// material from its stock (cleared when the program is run from its start).
bool RunEndedWithNothingCut();
