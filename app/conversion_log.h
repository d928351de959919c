// The G-code emulator's log of a conversion ("PL.log" in the current
// directory): how many problems it reported, so that the user is told.
#pragma once

#include <string>

inline constexpr const char* kConversionLogName = "PL.log";

// The lines of the log that report an error (warnings, such as a tool
// change the job has no tool for, leave the conversion usable); 0 when the
// log cannot be read.
int CountConversionProblems(const std::string& logPath);
