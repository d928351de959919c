// Settings shown as texts in the defaults pages: formatted with a printf
// format, read back as the decimal number the text starts with.
#pragma once

#include <string>

std::string FormatSetting(const char* format, double value);
std::string FormatSetting(const char* format, int value);
// False when the text (after blanks) does not start with a finite decimal
// number; the setting then keeps its value.
bool ReadSettingText(const std::string& text, double& value);
