#include "gcode/gcode_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>

#include "foundation/decimal_number.h"

std::optional<std::string> ReadTextLine(std::FILE* file, std::size_t maxChars, std::size_t* consumed) {
  if (consumed != nullptr) *consumed = 0;
  if (file == nullptr) return std::nullopt;
  std::string line;
  int c = 0;
  // Each file is read by one thread: the character reads need no lock.
  flockfile(file);
  while (line.size() < maxChars && (c = getc_unlocked(file)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  funlockfile(file);
  if (consumed != nullptr) *consumed = line.size();
  if (line.empty()) return std::nullopt;
  if (line.size() >= 2 && line[line.size() - 1] == '\n' && line[line.size() - 2] == '\r') {
    line.erase(line.size() - 2, 1);
  }
  return line;
}

std::string WithoutLineEnd(const std::string& line) {
  std::string text = line.substr(0, line.find('\n'));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::size_t PastClosedComments(const std::string& text, std::size_t pos, char commentStart, char commentEnd) {
  while (commentStart != 0 && pos < text.size() && text[pos] == commentStart) {
    const std::size_t close = text.find(commentEnd, pos + 1);
    pos = close == std::string::npos ? close : text.find_first_not_of(" \t", close + 1);
  }
  return pos;
}

std::vector<std::string> SplitTokens(const std::string& text, const char* separators) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) tokens.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

double LeadingNumber(const std::string& text) {
  double value = 0.0;
  return ReadLeadingDecimal(text.c_str(), value) ? value : 0.0;
}

double FloatDigits(float value) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  double read = 0.0;
  std::from_chars(text, written.ptr, read);
  return read;
}

float LeadingFloat(const std::string& text) {
  const double value = LeadingNumber(text);
  return FitsFloat(value) ? static_cast<float>(value) : 0.0f;
}

namespace {

// length: a value whose bound starts at 0, so that a negative one is named
// as such.
std::string RecordNumberProblem(const std::string& word, NumberFault fault, bool length) {
  const std::string quoted = "\"" + word + "\"";
  double number = 0.0;
  switch (fault) {
    case NumberFault::None: return {};
    case NumberFault::Empty: return quoted + " has no value";
    case NumberFault::NotANumber: return quoted + " is not a number";
    case NumberFault::TrailingText: return quoted + " has text after the number";
    case NumberFault::OutOfRange: break;
  }
  const bool negative = ReadDecimalField(word.c_str(), kAnyFloat, number) == NumberFault::None && number < 0.0;
  return quoted + (length && negative ? " is a negative length" : " is out of range");
}

}  // namespace

std::string ReadRecordNumber(const std::string& word, const QuantityBound& bound, float& value) {
  double number = 0.0;
  const NumberFault fault = ReadDecimalField(word.c_str(), bound, number);
  value = static_cast<float>(number);
  return RecordNumberProblem(word, fault, bound.lowest == 0.0);
}

std::string ReadRecordInteger(const std::string& word, const QuantityBound& bound, int& value) {
  long long number = 0;
  const NumberFault fault = ReadIntegerField(word.c_str(), bound, number);
  value = static_cast<int>(number);
  return RecordNumberProblem(word, fault, false);
}

int LeadingInteger(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

bool ContainsText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool ContainsNoCase(const std::string& text, const char* part) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part, part + std::strlen(part), same) != text.end();
}

bool EqualsNoCase(const std::string& a, const char* b) {
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
