// Settings typed as texts in the defaults pages (shown through FormatText),
// read back as the decimal number the text starts with.
#pragma once

#include <string>

// False when the text (after blanks) does not start with a finite decimal
// number; the setting then keeps its value.
bool ReadSettingText(const std::string& text, double& value);
