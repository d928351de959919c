// The settings of the log text views, shared by all of them for the whole
// run: word wrap, tab stops, the display font and the printer font. Each
// keeps a copy of its value as loaded, so that only changes are written.
#pragma once

#include <cstdint>
#include <string>

// A logical font; a height of 0 means that no font was chosen.
struct LogicalFont {
  std::int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0,
               quality = 0, pitchAndFamily = 0;
  std::string faceName;

  bool operator==(const LogicalFont&) const = default;
};

struct TextViewSettings {
  std::int32_t wordWrap = 0;
  std::int32_t tabStops = 32;  // dialog units
  LogicalFont displayFont;
  LogicalFont printerFont;  // height 0: print with the display font
};

extern TextViewSettings textViewSettings;

// Reads "Settings"/"WordWrap" and "TabStops" and the sections "Font" and
// "PrintFont" (a font's other keys only when its height is not 0).
void LoadTextViewSettings();
// Writes what differs from the loaded values, then takes the current
// values as the loaded ones.
void SaveTextViewSettings();
