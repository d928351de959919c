/*
 * Turns job values into fixed-width text and picks single words back out of rows built from such
 * text.
 */
#include "gcode/dialogs/gcode_job_page.h"

#include <vector>

#include "engine/messages.h"
#include "gcode/gcode_text.h"

std::string JobValueText(double value) { return FormatText("%12.3f", value); }

std::string RowWord(const std::string& row, std::size_t index) {
  const std::vector<std::string> words = SplitTokens(row, " \t");
  return index < words.size() ? words[index] : std::string();
}
