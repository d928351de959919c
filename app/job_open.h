// Opening a G-code program or a job file for the verifier in the window:
// the job is filled (machine/job_road.h), the user confirms it in the NC
// Job Data sheet (a run without a display takes it as OK would leave it
// unchanged), and the program is converted into an APT CL file beside it:
// the verification document reads this conversion, before it takes the CL
// file's name, when only the verifier runs, and a machine run hands the
// verifier the same lines as it goes.
#pragma once

#include <string>

#include "machine/job_road.h"

// Opens the current job from path; kind 2 is a job file, anything else a
// G-code program. A job file's stock and fixture records become pending
// job solids. Once the job is confirmed, the conversion's result: the
// conversion waits beside clPath (ReadConvertedJobProgram,
// PutConvertedClInPlace).
int OpenJob(const std::string& path, const std::string& clPath, int kind);
// Sets the program runner's mode from the open documents; true when it is
// 2 (CL text only).
bool ChooseRunnerMode();
// After a job or program opened without a conversion: the verifier reads
// the program's lines from the program runner as the run goes, and a
// loaded machine runs beside it (its tools loaded on request). 1, -1 when
// a machine window is open without a machine (the message shown), or -5
// when the job's kinematics cannot be read (no message shown).
int PrepareJobSimulation();
