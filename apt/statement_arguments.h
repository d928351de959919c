// The arguments of a statement that reads what it lacks as empty: numbered
// from 1 after the keyword, a position beyond the last reads as "" and a
// field that is no number reads as 0.
#pragma once

class StatementArguments {
 public:
  // keywordIndex: the keyword's position among the reader's fields; count:
  // the number of arguments after it.
  StatementArguments(int keywordIndex, int count) : keywordIndex_(keywordIndex), count_(count) {}

  int Count() const { return count_; }
  const char* Text(int n) const;
  bool Is(int n, const char* word) const;
  // The decimal number at the start of the argument, or 0.
  float Number(int n) const;
  // Arguments first .. first + count - 1 are all numbers.
  bool AreNumbers(int first, int count) const;
  // Some argument is a damaged number (IsDamagedAptNumber): the statement
  // is refused rather than read with a 0 in its place.
  bool HoldsDamagedNumber() const;

 private:
  int keywordIndex_;
  int count_;
};
