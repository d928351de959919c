// The tokenizer of TextFile: splits the current line in place from the
// file's own position, so files tokenized in turn never disturb each other.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/decimal_number.h"
#include "foundation/text_file.h"

namespace {
constexpr const char* kFirstSeparators = " ,(\t\n";
constexpr const char* kNextSeparators = " ,=\t\n()";
}  // namespace

// Returns a pointer into line_, or null when only separators remain. For "Axis X" the first call
// puts a zero over the blank at index 4, returns "Axis" and leaves the position at 5.
char* TextFile::TakeToken(const char* separators) {
  char* start = line_ + tokenPosition_;
  start += std::strspn(start, separators);
  if (*start == '\0') {
    // The position rests on the closing zero, so further calls return null again.
    tokenPosition_ = static_cast<int>(start - line_);
    return nullptr;
  }
  char* end = start + std::strcspn(start, separators);
  tokenPosition_ = static_cast<int>(end - line_);
  // Only a replaced separator is stepped over; stepping over the line's own closing zero would let
  // the next call read past the text.
  if (*end != '\0') {
    *end = '\0';
    ++tokenPosition_;
  }
  return start;
}

String TextFile::FirstToken() {
  tokenPosition_ = 0;
  const char* token = TakeToken(kFirstSeparators);
  firstToken_ = token ? token : "";
  return firstToken_;
}

String TextFile::NextToken() {
  const char* token = TakeToken(kNextSeparators);
  nextToken_ = token ? token : "";
  return nextToken_;
}

int TextFile::NextInt() {
  String token = NextToken();
  long value = std::strtol(token.CharAt(0), nullptr, 10);
  // Where long is wider than int, a plain cast could wrap; the clamp turns 99999999999 into
  // INT_MAX.
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double TextFile::NextFloat() {
  String token = NextToken();
  double value;
  ReadLeadingDecimal(token.CharAt(0), value);
  return value;
}

bool TextFile::NextNumberOrName(float& value, String& name) {
  const char* token = TakeToken(kNextSeparators);
  if (token && *token >= '0' && *token <= '9') {
    double number;
    ReadLeadingDecimal(token, number);
    // A finite double such as 1e39 can become infinite as a float, and 0 is stored instead.
    value = std::isfinite(static_cast<float>(number)) ? static_cast<float>(number) : 0.0f;
    return true;
  }
  name = token ? token : "";
  nextToken_ = name;
  return false;
}
