// Filling a job from a G-code program: its tools, D and H numbers and
// whether it changes tools with M6.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/regular_file.h"
#include "gcode/gcode_job.h"
#include "gcode/gcode_text.h"
#include "gcode/tool_number.h"

namespace {

constexpr std::size_t kProgramLineChars = 199;

// Past the comments that start at text[i]: the words after them run, as
// the emulator runs them ("N10 (FACE) T1 M6" loads tool 1).
std::size_t PastComments(const std::string& text, std::size_t i) { return PastClosedComments(text, i, '(', ')'); }

bool EndsWalk(unsigned char c) {
  return c == ';' || c == '%' || c == 26 || c == '\n' || !(std::isalnum(c) || std::ispunct(c) || c == '\t');
}

// The decimal integer at text[i], i moved past it; 0 when there are no digits.
int ReadInteger(const std::string& text, std::size_t& i) {
  std::size_t start = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return LeadingInteger(text.substr(start, i - start));
}

}  // namespace

void GcodeJob::ScanLine(const std::string& line) {
  std::size_t i = PastComments(line, line.find_first_not_of(" \t"));
  if (i == std::string::npos) return;
  const char first = line[i];
  if (first == '[' || first == '%' || first == 26 || first == '\n') return;
  for (; i < line.size() && !EndsWalk(static_cast<unsigned char>(line[i])); i = PastComments(line, i)) {
    const char letter = line[i++];
    if (std::strchr("DGHMT", letter) != nullptr) {
      const int n = ReadInteger(line, i);
      if (letter == 'G' && (n == 20 || n == 21) && programUnit == kJobUnitUnknown)
        programUnit = n == 20 ? kJobUnitInch : kJobUnitMillimetre;
      if (letter == 'D' && IsNewDcode(n)) AddOffset(dCodes, dCount, n, 0.0f);
      if (letter == 'H' && IsNewHcode(n)) AddOffset(hCodes, hCount, n, 0.0f);
      if (letter == 'M' && n == 6) useM06 = 1;
      const int t = ToolNumberOfTWord(n);
      if (letter == 'T' && IsNewToolNumber(t) && toolCount < kJobTools) {
        JobTool tool;
        tool.type = kToolApt7;
        tool.number = t;
        tool.secondNumber = t;
        tool.sides = 16;
        tool.madeUp = true;
        tools[toolCount++] = tool;
      }
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  }
}

int GcodeJob::ScanProgramTools(const std::string& path) {
  Reset();
  fileName = path;
  gcodeFile = path;
  fileError_.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularTextFile(path, "r", fileError_), &std::fclose);
  if (!file) return -1;
  stockLineCount = 0;
  while (std::optional<std::string> line = ReadTextLine(file.get(), kProgramLineChars)) ScanLine(*line);
  return std::ferror(file.get()) != 0 ? -2 : 1;
}
