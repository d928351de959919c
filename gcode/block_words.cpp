#include "gcode/block_words.h"

#include <cctype>
#include <cmath>

#include "gcode/gcode_text.h"

namespace {

std::string Collect(const std::string& text, std::size_t& pos, bool withPoint) {
  const std::size_t start = pos;
  while (pos < text.size()) {
    const char c = text[pos];
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || (withPoint && c == '.'))) break;
    ++pos;
  }
  return text.substr(start, pos - start);
}

}  // namespace

double ReadRealWord(const std::string& text, std::size_t& pos) {
  const double value = LeadingNumber(Collect(text, pos, true));
  // Records hold single-precision values: anything beyond them is no number.
  return std::fabs(value) <= kLargestWordValue ? value : 0.0;
}

int ReadIntegerWord(const std::string& text, std::size_t& pos) { return LeadingInteger(Collect(text, pos, false)); }

void SkipBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}
