// Reading a block: the words of one program line (address letter and
// number) in order, where a comment starts, and what makes a line
// unreadable. Nothing here changes the modal state.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

inline constexpr double kLargestWordValue = 1.0e30;
// The end-of-block character a program shows where a control's blocks end.
inline constexpr char kBlockEnd = ';';

struct BlockWord {
  char letter = 0;
  std::string number;      // as written; empty when the letter has none
  double value = 0.0;      // the number, 0 when there is none
  std::size_t end = 0;     // the text position after the word and the blanks after it
};

struct BlockWords {
  std::vector<BlockWord> words;
  std::vector<std::string> comments;  // each comment's text, its start and end characters included
  std::string error;                  // why the line is no block; empty when it is one
  std::vector<std::string> notes;     // what was not read as written, the block still read
};

// Blanks and tabs separate words, also between a letter and its number.
// A word's number is an optional sign, digits and at most one point; any
// other spelling of a number, a number beyond kLargestWordValue or a control
// character makes the line an error. startsComment says which characters
// begin a comment: one that starts with commentStart runs to commentEnd and
// the words go on after it; any other runs to the end of the line. A ";"
// that starts no comment ends the block: the rest of the line is passed
// over, with a note when it holds more than blanks, as are a comment left
// open and characters outside words (but for blockSkip at the start).
BlockWords ReadBlockWords(const std::string& text, const std::function<bool(char)>& startsComment,
                          char commentStart, char commentEnd, char blockSkip = 0);

// The word's value as an integer, clamped to the int range.
int IntegerOf(const BlockWord& word);

bool IsBlank(char c);
