#include "verify/run/toolpath_loading.h"
#include "verify/run/toolpath_read.h"

bool ReadToolpathTextLine(std::FILE* file, std::string& line, bool& whole) {
  line.clear();
  bool overflow = false;
  int c;
  while ((c = std::getc(file)) != EOF && c != '\n') {
    if (line.size() <= kToolpathMaxLine)
      line.push_back(static_cast<char>(c));
    else
      overflow = true;
  }
  if (c == EOF && line.empty()) return false;
  if (!overflow && !line.empty() && line.back() == '\r') line.pop_back();
  whole = !overflow && line.size() <= kToolpathMaxLine;
  if (!whole) line.resize(kToolpathMaxLine);
  return true;
}

bool IsToolpathTextLine(const std::string& line) {
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c != '\t' && (c < 0x20 || c == 0x7F)) return false;
  }
  return true;
}
