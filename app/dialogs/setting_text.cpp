/*
 * Trims the blanks, then leaves the reading to the shared leading-decimal reader.
 */
#include "app/dialogs/setting_text.h"

#include "app/text_trim.h"
#include "foundation/decimal_number.h"

bool ReadSettingText(const std::string& text, double& value) {
  return ReadLeadingDecimal(TrimBlanks(text).c_str(), value);
}
