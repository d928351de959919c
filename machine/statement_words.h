// The words of one model-file statement, taken one after another, each up
// to the first of the separators its place in the statement allows.
#pragma once

#include <string>

#include "foundation/decimal_number.h"

class StatementWords {
 public:
  explicit StatementWords(const char* line) : text_(line ? line : "") {}

  // Leading separators are passed over; the word ends at the next separator,
  // which is used up. Empty when the line is used up.
  std::string Next(const char* separators);
  // The next word as one decimal number, times factor, within bound. False,
  // leaving value as it was, when there is none or the word is damaged:
  // damage is reported with the place of the file being read.
  bool Number(const char* separators, float& value, double factor = 1.0,
              const QuantityBound& bound = kAnyFloat);

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// Separators of the statements: a name, and the numbers after a keyword or
// a type. Parentheses separate numbers as they separate every value of the
// system's data files, so "(1)" is the number 1 wherever it stands.
inline constexpr const char* kNameEnds = " =(,\t\n";
inline constexpr const char* kNumberEnds = " ,()\t\n";
