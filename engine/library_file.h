// Reading of the cutter and holder libraries: text files of named entries,
// read line by line. Empty lines, lines that start with "!" and lines that
// start with "//" are comments; tokens are separated by blanks and
// keywords compared exactly.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The longest line a library may hold.
inline constexpr std::size_t kLibraryMaxLine = 10000;

struct NcLibraryFile {
  std::FILE* handle = nullptr;
  std::string path;
  int lineNumber = 0;
  std::vector<std::string> tokens;  // of the line read last
  bool lineTooLong = false;         // reading stopped at line lineNumber

  NcLibraryFile() = default;
  NcLibraryFile(const NcLibraryFile&) = delete;
  NcLibraryFile& operator=(const NcLibraryFile&) = delete;
  ~NcLibraryFile();
};

// The library's path: the file name in the default directory.
std::string NcLibraryPath(const std::string& fileName);

// Opens the library and reads up to the line "Name <name> ...", whose
// tokens it leaves in the file record. When the entry is not there, reports
// "Unable to open" for a file that could not be read, else (unless an
// over-long line stopped it) the not-found text of notFoundId, and returns
// false.
bool NcFindLibraryEntry(NcLibraryFile& file, const std::string& fileName, const char* name,
                        unsigned notFoundId);

// Reads the next line that is not a comment into the file record's
// tokens; false at the end of the file, and at a line longer than
// kLibraryMaxLine, which it reports and marks in lineTooLong.
bool NcReadLibraryLine(NcLibraryFile& file);

// True when the token is a decimal number within the range of a float (the
// libraries' solids keep their points as floats); its value goes to value.
bool NcLibraryNumber(const std::string& token, double& value);

// True when the count tokens after the keyword (tokens[0]) are all
// numbers; their values go to values.
bool NcLibraryNumbersAfterKeyword(const std::vector<std::string>& tokens, std::size_t count,
                                  double* values);

// True when the file could not be read to its end.
bool NcLibraryFileFailed(const NcLibraryFile& file);
