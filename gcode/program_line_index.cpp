#include "gcode/program_line_index.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "gcode/block_reader.h"
#include "gcode/gcode_text.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number of at most nine digits at pos, or -1.
long NumberAt(const std::string& line, std::size_t pos) {
  const std::size_t start = pos;
  while (pos < line.size() && IsDigit(line[pos])) ++pos;
  if (pos == start || pos - start > 9) return -1;
  return LeadingInteger(line.substr(start, pos - start));
}

}  // namespace

long LeadingWordNumber(const std::string& line, char letter, const LineLetters& letters) {
  std::size_t pos =
      PastClosedComments(line, line.find_first_not_of(" \t"), letters.commentStart, letters.commentEnd);
  pos = pos == std::string::npos ? pos : line.find_first_not_of(" \t/", pos);
  if (pos == std::string::npos || line[pos] != letter) return -1;
  return NumberAt(line, pos + 1);
}

long EndNumber(const std::string& line, char sequenceLetter) {
  std::size_t pos = line.find_first_not_of(" \t");
  if (pos != std::string::npos && line[pos] == sequenceLetter) {
    pos = line.find_first_not_of("0123456789", pos + 1);
    pos = pos == std::string::npos ? pos : line.find_first_not_of(" \t", pos);
  }
  if (pos == std::string::npos || line.compare(pos, 3, "END") != 0) return -1;
  pos = line.find_first_not_of(" \t", pos + 3);
  return pos == std::string::npos ? -1 : NumberAt(line, pos);
}

void ProgramLineIndex::Clear() {
  built_ = false;
  for (auto& places : places_) places.clear();
}

void ProgramLineIndex::Add(const std::string& line, Place place, const LineLetters& letters) {
  const long sequence = LeadingWordNumber(line, letters.sequence, letters);
  if (sequence >= 0) places_[kSequence][sequence].push_back(place);
  const long program = LeadingWordNumber(line, letters.program, letters);
  if (program >= 0) places_[kProgramStart][program].push_back(place);
  const long end = EndNumber(line, letters.sequence);
  if (end >= 0) places_[kLoopEnd][end].push_back(place);
}

bool ProgramLineIndex::Build(const std::string& fileName, const LineLetters& letters) {
  Clear();
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  // Only the head of a line can name it; the rest of a long line is passed.
  std::string head;
  Place place;
  long offset = 0;
  bool atLineStart = true;
  char buffer[1 << 16];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    for (std::size_t i = 0; i < count; ++i, ++offset) {
      if (atLineStart) {
        head.clear();
        place.offset = offset;
        atLineStart = false;
      }
      if (buffer[i] == '\n') {
        place.after = offset + 1;
        Add(head, place, letters);
        ++place.line;
        atLineStart = true;
      } else if (head.size() < kBlockLineChars) {
        head.push_back(buffer[i]);
      }
    }
  }
  place.after = offset;
  if (!atLineStart) Add(head, place, letters);
  std::fclose(file);
  built_ = true;
  return true;
}

const ProgramLineIndex::Place* ProgramLineIndex::Find(Kind kind, long number, long from, long until) const {
  const auto found = places_[kind].find(number);
  if (found == places_[kind].end()) return nullptr;
  const std::vector<Place>& places = found->second;
  const auto at = std::lower_bound(places.begin(), places.end(), from,
                                   [](const Place& p, long offset) { return p.offset < offset; });
  if (at == places.end() || (until >= 0 && at->offset >= until)) return nullptr;
  return &*at;
}
