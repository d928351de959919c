// The toolpath input of a simulation run: the whole file read when the
// program is opened, or, with run-time reading, the file read a motion
// ahead of the cut, or the lines a machine-simulation run hands over. Every
// line goes through NcProcessLine.
#pragma once

#include <cstdint>
#include <string>

// Input kinds (ncEngine.inputKind).
inline constexpr std::int32_t kNcInputMachine = 0;  // lines from the machine simulation
inline constexpr std::int32_t kNcInputClText = 1;   // an APT CL text file
inline constexpr std::int32_t kNcInputInc = 2;      // a Vozidud INC file, translated

// Reads a program for simulation: the whole file, or with run-time reading
// up to its first motion; in setup mode, while a program is being opened,
// the solids are built from its statements. True on success. An APT CL
// text program is read from contents when given (LoadToolpath).
bool ReadToolpathForSimulation(const std::string& path, std::int32_t kind, const std::string& contents = {});
// Reads a program as opening it does: the whole file, or with the engine's
// run-time reading up to its first motion, with the solids built from its
// statements in setup mode. True on success.
// An APT CL text program ends at FINI: one that ends without it is
// reported at the end of its run.
bool ReadProgramForVerifier(const std::string& path, std::int32_t kind);
// The same for the CL text converted from a G-code program, which ends at
// the program's end and holds no FINI: read from converted, the
// conversion's own file, as the CL file clPath.
bool ReadConvertedProgramForVerifier(const std::string& converted, const std::string& clPath);
// Run-time reading of an APT CL text file (read from contents when given,
// as LoadToolpath): opens it and reads up to the first motion. True when a
// motion was read or the file ended; a line of binary data, here or later
// in the run, ends the input with the message a file read whole gives.
bool OpenClTextInput(const std::string& path, bool rebuild, const std::string& contents = {});
// Reads lines until one completes a motion. 0 when the input is used up
// (the run then ends) or could not be read, else 1.
int ReadNextMotion();
// One step of a run as the run loops take it: with run-time reading the
// next motion is read first whenever the cut has caught up with the input.
// True when the run has ended.
bool SimulateNextMotion();
// Opens the input of the program again; true on success.
bool OpenSimulationInput();
void CloseSimulationInput();
// The machine simulation has set up the stock and starts handing lines over.
void FinishToolpathLoad();
// Empties the toolpath and the reader and clears the run's state.
void ResetToolpathInput();
