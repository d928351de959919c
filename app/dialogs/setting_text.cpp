#include "app/dialogs/setting_text.h"

#include <cstdio>

#include "app/text_trim.h"
#include "foundation/decimal_number.h"

std::string FormatSetting(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatSetting(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool ReadSettingText(const std::string& text, double& value) {
  return ReadLeadingDecimal(TrimBlanks(text).c_str(), value);
}
