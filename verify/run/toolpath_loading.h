// Reading a whole toolpath file into the toolpath: an APT CL text file, or
// the APT CL lines that the INC translator makes of a Vozidud ".inc" file.
// Each line goes through NcProcessLine; failed lines are counted and the
// user is told where to find them.
#pragma once

#include "apt/toolpath_file_name.h"

#include <cstddef>
#include <string>

// Kinds of LoadToolpath; any kind but APT CL text is read as an INC file.
inline constexpr int kToolpathAptText = 1;
inline constexpr int kToolpathIncFile = 2;

// The longest line the readers take; a longer line fails as a whole.
inline constexpr std::size_t kToolpathMaxLine = 10000;

// Replaces the toolpath (and, in setup mode, the solids) by the file's.
// True when the file was read without failed lines and, in setup mode, the
// solids were built. The APT CL text readers take contents, when given, as
// the file that holds the program path names (a conversion not yet put in
// place): contents is read, path is shown and kept.
bool LoadToolpath(const std::string& path, int kind, const std::string& contents = {});

// Read an APT CL text file, or an INC file through the translator. True
// when at least one statement was accepted or made a motion and no line
// failed.
bool ReadClTextFile(const std::string& path, bool buildSolids, const std::string& contents = {});
bool ReadToolpathStream(const std::string& path, bool buildSolids);

// Logs an INC record the translator refused, as the error line it takes
// the place of.
void LogRefusedIncRecord(const std::string& problem);

// Opens the engine's INC input (ncEngine.inputName) afresh and reads its
// translated lines up to the first motion. True when a motion was read or
// the input ended; false when it stopped on a rejected GOTO or the file
// did not open.
bool ReadToolpathOn(const std::string& shownPath, bool buildSolids);

