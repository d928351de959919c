// The settings store: fills the system defaults (the engine keeps them as
// NcEngineState::settings) and the shell's own settings from the profile at start-up and writes them back
// when the main frame closes. Sections "KolbraneResources" and
// "KolbraneToolDefaults"; numbers are read and written with "C" numerics.
#pragma once

#include <cstdint>
#include <string>

#include "settings/system_defaults.h"

// The names G-code programs are written under by the posts of common CAM
// systems and controls: the default of GcodeExtensions.
inline constexpr const char* kDefaultGcodeExtensions = "nc,ngc,tap,gcode,cnc";

// Settings of the shell itself, stored beside the engine's.
struct ShellSettings {
  std::uint8_t UseLastDir = 0;  // start File > Open in LastOpenDir, not DefaultDir
};

extern ShellSettings shellSettings;

void GetSettingsSections(std::string& resources, std::string& toolDefaults);

// Reads every setting from the profile (ProfilePath). A missing or empty
// value keeps the built-in default; the directory, log and extension
// settings fall back to the current directory and the standard lists.
// An InterruptResponseTime outside (0, 60] becomes 2.0 and is written back.
// A number that is damaged (no number, text after it) or outside what its
// setting holds or its bound (kToleranceBound, kTurnRevSidesBound) leaves
// the built-in default, with one line saying so; a LogFile whose folder is
// missing or that is no regular file gives way to the default log, with
// one line too. A profile refused as too long or as no regular file (see
// NcIniFile::Load) reads as an empty one and is never written; the result
// is then the refusal's text, else the text of a failed write of a mended
// value, else those lines (empty when there are none).
std::string ReadSystemDefaults(SystemDefaults& settings);
// Gives the directory, log file, extension list and controller settings
// the defaults the store falls back to when the profile has none.
void SetStoreDefaults(SystemDefaults& settings);
// Writes every setting to the profile, LastOpenDir from the current
// directory and ColorMode from the argument; the default log file the
// store gave is written as none, so that the next start takes its own
// folder's. The text naming the file and the reason when it could not be
// written, else empty.
std::string WriteSystemDefaults(const SystemDefaults& settings, std::int32_t colorMode);
