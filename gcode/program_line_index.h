// ProgramLineIndex: where the lines that jumps, loops and calls look for
// begin in a program file: sequence labels (N10), program starts (O1000)
// and loop ends (END 1), each by its number. Built by one pass over the
// file, so that a jump costs a look-up, not a search through the file.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The letters that name a dialect's lines: its sequence and program
// numbers, and the comment its blocks may start with.
struct LineLetters {
  char sequence = 'N';
  char program = 'O';
  char commentStart = 0;  // 0: none
  char commentEnd = 0;
};

// The number of the word that starts the line (blanks, the comments closed
// on the line that start it and a block skip "/" passed) when its letter is
// the given one, or -1.
long LeadingWordNumber(const std::string& line, char letter, const LineLetters& letters);
// The DO number of an END statement on the line (after an optional sequence
// label), or -1.
long EndNumber(const std::string& line, char sequenceLetter);

class ProgramLineIndex {
 public:
  enum Kind { kSequence, kProgramStart, kLoopEnd, kKinds };
  struct Place {
    long offset = 0;  // where the line begins in the file
    long after = 0;   // where the line after it begins
    int line = 0;     // the number of lines before it
  };

  // Indexes the file with these letters; false when it cannot be read.
  bool Build(const std::string& fileName, const LineLetters& letters);
  bool Built() const { return built_; }
  void Clear();
  // The first line of kind and number that begins at or after from and
  // before until (until < 0: the end of the file); null when there is none.
  const Place* Find(Kind kind, long number, long from, long until = -1) const;

 private:
  void Add(const std::string& line, Place place, const LineLetters& letters);

  bool built_ = false;
  std::unordered_map<long, std::vector<Place>> places_[kKinds];
};
