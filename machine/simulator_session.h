// The machine simulation's session, from the application's start-up to
// its exit: the default directories and the profile's machine-simulation
// sections, the session logs, the tool libraries and the machine setup.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/library_string.h"

struct ToolLibraries;

// What the session keeps of the verifier's display palette: its colour
// map while the display uses palette ramps.
struct SimulatorPalette {
  const void* palette = nullptr;
  std::int32_t second = 0;
  std::int16_t third = 0;
};

// The tool libraries, null when they could not be loaded.
extern ToolLibraries* SimulatorToolLibraries;
// Null outside the session.
extern SimulatorPalette* SimulatorPaletteRecord;

// The session's output log, in the work directory (the directory current
// at start-up).
inline constexpr const char* kSessionOutputLogName = "session.log";

// Starts the session, its machine reports going to errorLog (session.err
// in the work directory when none is named); returns 1.
int StartSimulatorSession(const std::string& errorLog = "");
void EndSimulatorSession();
// Takes the verifier's palette while the display uses palette ramps.
void SyncSimulatorPalette();
String SimulatorWorkDirectory();

// The directories, then the profile's directories, the default colours
// and the profile's graphics settings.
void InitSimulatorResources();
// A missing or empty value keeps the directory set before.
void ReadSimulatorFileResources();
// A missing or empty value keeps the default colour or setting; a chord
// height that is not a positive number and a colour mode other than 8 or
// 24 keep theirs too.
void ReadSimulatorGraphicsResources();
