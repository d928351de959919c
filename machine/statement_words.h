// The words of one model-file statement, taken one after another, each up
// to the first of the separators its place in the statement allows.
#pragma once

#include <string>

class StatementWords {
 public:
  explicit StatementWords(const char* line) : text_(line ? line : "") {}

  // Leading separators are passed over; the word ends at the next separator,
  // which is used up. Empty when the line is used up.
  std::string Next(const char* separators);
  // The next word as a finite decimal number that a float can hold, times
  // factor. False, leaving value as it was, when there is none.
  bool Number(const char* separators, float& value, double factor = 1.0);

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// Separators of the statements: a name, the first number after a keyword
// or a type, and the numbers after it.
inline constexpr const char* kNameEnds = " =(,\t\n";
inline constexpr const char* kFirstNumberEnds = " ,(\t\n";
inline constexpr const char* kNumberEnds = " ,)\t\n";
