// TextFile: a named text file read line by line, with a tokenizer over the
// current line, and written line by line. Definition files are lines of at
// most 299 characters; "//" starts a comment; a line is a keyword followed by
// values separated by blanks, commas, tabs, '=' and parentheses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/library_string.h"
#include "foundation/linked_list.h"

class TextFile {
 public:
  static constexpr int kLineSize = 300;

  // Binds the name; nothing is opened.
  explicit TextFile(const char* name);
  TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  String GetName() const;
  void SetName(const char* name);

  // Opens the name with a stdio mode ("r", "w", "a+"), closing any stream
  // still open. Status 1 and the stream, or status -1 and null. A file
  // opened for reading must be a regular file without binary data in its
  // first block; OpenError tells why one could not be opened for reading.
  std::FILE* Open(const char* mode);
  const std::string& OpenError() const { return openError_; }
  // Takes an open stream as the file's own, closing any stream still open.
  void Adopt(std::FILE* stream);
  // False when something written since Open did not reach the file.
  bool Close();

  // The next line of at most size - 1 characters (size is kept within
  // 2..kLineSize), a CRLF end read as LF; null at the end of the file, which
  // sets the end flag. Without skip the line keeps its newline. With skip
  // the line is cut at the newline and at "//", and lines holding nothing
  // but blanks and tabs are passed over, unless they hold a zero byte.
  const char* ReadLine(int size, bool skip);
  // False when the line ReadLine returned last is only part of a line: it
  // filled the buffer before the line ended, or it is the rest of such a
  // line. A reader that must not take a value cut short passes it over.
  bool LineIsWhole() const { return lineWhole_; }
  // True when that line holds a zero byte: the line is not whole, and its
  // text ends at the zero byte.
  bool LineHasZeroByte() const { return lineZeroByte_; }

  // The tokenizer works on the current line, splitting it in place. The
  // first token ends at " ,(\t\n", so '=' and ')' stay inside it; the tokens
  // after it end at " ,=\t\n()". Each file keeps its own position; ReadLine
  // starts it afresh. An exhausted line gives "", 0 or false.
  String FirstToken();
  String NextToken();
  // The leading decimal integer of the next token, 0 when none.
  int NextInt();
  // The leading finite decimal number of the next token, 0 when none.
  double NextFloat();
  // A next token that starts with '0'..'9' is a number: its value goes to
  // value and the result is true. Otherwise the token goes to name and the
  // next-token field and the result is false.
  bool NextNumberOrName(float& value, String& name);

  // Replaces the list's contents (through its RemoveAll) with one String per
  // line, newline kept. -1 when the file cannot be opened, else 1.
  int ReadLines(LinkedList& list);
  // Writes the String lines of the list as they are, leaving current on the
  // last node. -1 when the file cannot be written, -2 for an empty list
  // (which leaves an empty file), else 1.
  int WriteLines(LinkedList& list);
  // The comment header that every generated file starts with; writes
  // nothing on a closed file. Returns 1.
  int WriteGeneratedHeader();

  std::FILE* GetFile() const { return file_; }
  // 1 open, -1 the last open failed, 0 closed or never opened.
  std::int16_t GetStatus() const { return status_; }
  bool IsEof() const { return eof_; }
  // Lines read since construction, skipped ones included.
  std::int32_t GetLineCount() const { return lineCount_; }

 private:
  bool ReadRawLine(int size);
  void ReadCrLfAsLf(std::size_t& length);
  bool MoreOfTheLineFollows(std::size_t length);
  char* TakeToken(const char* separators);

  std::FILE* file_ = nullptr;
  String name_;
  std::string openError_;
  std::int16_t status_ = 0;
  bool eof_ = false;
  char line_[kLineSize] = {};
  String firstToken_;
  String nextToken_;
  std::int32_t lineCount_ = 0;
  int tokenPosition_ = 0;
  bool lineCut_ = false;
  bool lineWhole_ = true;
  bool lineZeroByte_ = false;
};
