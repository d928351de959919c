#include "foundation/bounded_line.h"

namespace {

// nextChar gives the next character as an unsigned char value, or EOF.
template <class NextChar>
LineRead ReadLine(NextChar nextChar, std::string& line, std::size_t maxChars) {
  line.clear();
  int c = nextChar();
  if (c == EOF) return LineRead::kEnd;
  // One character more than the bound is taken: it may be the CR of CRLF.
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    if (line.size() > maxChars + 1) break;
    c = nextChar();
  }
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == EOF)) line.pop_back();
  if (line.size() <= maxChars) return LineRead::kLine;
  line.resize(maxChars);
  return LineRead::kTooLong;
}

}  // namespace

LineRead ReadBoundedLine(std::FILE* file, std::string& line, std::size_t maxChars) {
  return ReadLine([file] { return std::getc(file); }, line, maxChars);
}

LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxChars) {
  return ReadLine([&in] { return in.get(); }, line, maxChars);
}
