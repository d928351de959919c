#include "app/text_view_settings.h"

#include "settings/app_profile.h"

TextViewSettings textViewSettings;

namespace {

TextViewSettings loaded;

constexpr const char* kDefaultFace = "System";

LogicalFont LoadFont(const char* section) {
  LogicalFont font;
  font.height = GetProfileInt(section, "Height", 0);
  if (font.height == 0) return font;
  font.weight = GetProfileInt(section, "Weight", 0);
  font.italic = static_cast<std::uint8_t>(GetProfileInt(section, "Italic", 0));
  font.underline = static_cast<std::uint8_t>(GetProfileInt(section, "Underline", 0));
  font.pitchAndFamily = static_cast<std::uint8_t>(GetProfileInt(section, "PitchAndFamily", 0));
  font.faceName = GetProfileString(section, "FaceName", kDefaultFace);
  return font;
}

void WriteIfChanged(const char* section, const char* key, int value, int before) {
  if (value != before) WriteProfileInt(section, key, value);
}

void SaveFont(const char* section, const LogicalFont& font, const LogicalFont& before) {
  WriteIfChanged(section, "Height", font.height, before.height);
  if (font.height == 0) return;
  WriteIfChanged(section, "Weight", font.weight, before.weight);
  WriteIfChanged(section, "Italic", font.italic, before.italic);
  WriteIfChanged(section, "Underline", font.underline, before.underline);
  WriteIfChanged(section, "PitchAndFamily", font.pitchAndFamily, before.pitchAndFamily);
  if (font.faceName != before.faceName) WriteProfileString(section, "FaceName", font.faceName);
}

}  // namespace

void LoadTextViewSettings() {
  TextViewSettings& s = textViewSettings;
  s.wordWrap = GetProfileInt("Settings", "WordWrap", 0);
  s.tabStops = GetProfileInt("Settings", "TabStops", 32);
  s.displayFont = LoadFont("Font");
  s.printerFont = LoadFont("PrintFont");
  loaded = s;
}

void SaveTextViewSettings() {
  const TextViewSettings& s = textViewSettings;
  WriteIfChanged("Settings", "TabStops", s.tabStops, loaded.tabStops);
  WriteIfChanged("Settings", "WordWrap", s.wordWrap, loaded.wordWrap);
  SaveFont("Font", s.displayFont, loaded.displayFont);
  SaveFont("PrintFont", s.printerFont, loaded.printerFont);
  loaded = s;
}
