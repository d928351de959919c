// The default directories of the machine simulation and their definition
// file files.def in the defaults directory. Paths use "/"; the defaults are
// rooted at the directory that is current at start-up, and there is no
// drive, so CurrentDrive stays empty.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"

extern String CurrentDirectory;
extern String CurrentDrive;
extern String DefaultsDirectory;
extern String ToolsDirectory;
extern String MachinesDirectory;
extern String ProgramsDirectory;
extern String StocksDirectory;
extern String FixturesDirectory;
// Set and read by the application's machine commands.
extern String MachineFileDirectory;

// 1 once SaveFilesDef has written files.def.
extern std::int16_t FilesDefChanged;

// CurrentDirectory from the process's working directory (empty, with a
// message on stderr, when it cannot be read), and beneath it "defaults",
// "tools", "machines", "programs", "stocks" and "fixtures".
void InitFileLocations();
// Takes the machines, tools, programs, stocks and fixtures directories from
// DefaultsDirectory/files.def; other keys, and lines too long to read
// whole, are passed over. 1 when the file was read, -1 when it cannot be
// opened (nothing changes then).
int ReadFilesDef();
// Writes DefaultsDirectory/files.def, replacing the old file only once the
// new one is complete. 1, or -1 when it cannot be written.
int WriteFilesDef();
// Marks files.def as changed and writes it.
int SaveFilesDef();
