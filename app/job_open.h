// Opening a G-code program or a job file for the verifier: the job is read
// (or the program scanned for its tools), the user confirms it in the NC
// Job Data sheet, and when only the verifier runs the program is converted
// into an APT CL file, which the verification document then reads.
#pragma once

#include <string>

// What OpenJob is given.
inline constexpr int kJobKindProgram = 1;
inline constexpr int kJobKindJobFile = 2;

// Results of OpenJob beside 1 (opened) and 0 (the sheet was cancelled).
inline constexpr int kJobNotOpened = -1;
inline constexpr int kJobParsingFailure = -2;
inline constexpr int kJobFileNotOpened = -3;
inline constexpr int kJobFileNotCreated = -4;

// Opens the current job from path; kind 2 is a job file, anything else a
// G-code program. A job file's first stock or fixture record becomes a
// pending job solid.
int OpenJob(const std::string& path, const std::string& clPath, int kind);
// Sets the program runner's mode from the open documents; true when it is
// 2 (CL text only).
bool ChooseRunnerMode();
// Converts the current job's program into the CL file with the job's
// controller: the emulator's result, or -3 when the program cannot be
// read and -4 when the CL file cannot be created.
int ConvertJobProgram(const std::string& clPath);
// After a job or program opened without a conversion: the verifier reads
// the program's lines from the program runner as the run makes them, and a
// loaded machine runs beside it (its tools loaded on request). 1, or -1
// when a machine window is open without a machine (the message shown).
int PrepareJobSimulation();
