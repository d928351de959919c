// Small text helpers shared by the emulator's file readers: bounded line
// reading, leading comments, token splitting and finite decimal numbers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "foundation/decimal_number.h"

// The next piece of a line of at most maxChars characters, the newline kept
// when it fits; a trailing "\r" before the newline is dropped. Nothing at the
// end of the file. consumed, when given, gets the bytes read from the file.
std::optional<std::string> ReadTextLine(std::FILE* file, std::size_t maxChars, std::size_t* consumed = nullptr);

// The line without its line end.
std::string WithoutLineEnd(const std::string& line);

// Past the comments closed on the line that start at text[pos] (and the
// blanks after each), commentStart to commentEnd: a control runs the words
// after them. npos when one is left open; pos when commentStart is 0.
std::size_t PastClosedComments(const std::string& text, std::size_t pos, char commentStart, char commentEnd);

// Pieces of text between any of the separator characters; empty pieces are
// dropped.
std::vector<std::string> SplitTokens(const std::string& text, const char* separators);

// The leading finite decimal number of text, 0 when there is none.
double LeadingNumber(const std::string& text);
// The same for a value kept as a float: 0 also when a float cannot hold it.
float LeadingFloat(const std::string& text);
// A value kept as a float as the double its shortest text names: a job's
// setting enters the emulator's coordinates with the digits it was read
// with (0.1, not 0.100000001490116).
double FloatDigits(float value);
// The leading decimal integer of text, 0 when there is none; clamped to int.
int LeadingInteger(const std::string& text);

// A number of a job file's record: the word is one finite decimal number
// within the bound of its quantity (a float holds every bound). Why the
// word cannot be taken, the word quoted ("" when value holds it): "is not
// a number", "has text after the number", "is out of range", or, where the
// bound starts at 0, "is a negative length".
std::string ReadRecordNumber(const std::string& word, const QuantityBound& bound, float& value);
// The same for a whole number ("2.5" has text after the number).
std::string ReadRecordInteger(const std::string& word, const QuantityBound& bound, int& value);

bool ContainsText(const std::string& text, const char* part);
bool ContainsNoCase(const std::string& text, const char* part);
bool EqualsNoCase(const std::string& a, const char* b);
