#include "gcode/block_reader.h"

#include "gcode/gcode_text.h"

bool BlockLine::Read(std::FILE* file, int givenNumber, int& linesRead) {
  text.clear();
  std::optional<std::string> line = ReadTextLine(file, kBlockLineChars, &bytes);
  atEnd = !line;
  if (atEnd) return false;
  text = *line;
  // The rest of an over-long line is passed over, not read as lines of its own.
  tooLong = false;
  while (line->size() == kBlockLineChars && line->back() != '\n') {
    std::size_t rest = 0;
    line = ReadTextLine(file, kBlockLineChars, &rest);
    bytes += rest;
    if (!line) break;
    if (*line != "\n") tooLong = true;
  }
  ++linesRead;
  lineNumber = givenNumber < 1 ? linesRead : givenNumber + 1;
  place = ProgramPlace{lineNumber, -1};
  return true;
}

void BlockReader::Reset(int lineNumber) {
  *this = BlockReader{};
  previous.lineNumber = lineNumber;
  current.lineNumber = lineNumber;
}

void BlockReader::ApplyConfig(const ControllerConfig& config) {
  if (config.DecimalConversion >= 1 && config.DecimalConversion <= 6) {
    modal.decimalConversion = true;
    modal.divisor = config.DecimalConversion * 10.0;
  }
  if (config.XInDiameter) modal.diameterProgramming = true;
}
