// Reading the number of a word in a block.
#pragma once

#include <cstddef>
#include <string>

inline constexpr double kLargestWordValue = 1.0e30;

// The digits, ".", "+" and "-" at pos as a finite decimal number (0 when
// they make none or its size is beyond kLargestWordValue); pos is left
// after them.
double ReadRealWord(const std::string& text, std::size_t& pos);
// The same without ".", as an integer.
int ReadIntegerWord(const std::string& text, std::size_t& pos);
// Passes the blanks at pos.
void SkipBlanks(const std::string& text, std::size_t& pos);
