// Reading one text line with a bound on its length, so that a file of one
// endless line can never fill the memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>

enum class LineRead { kLine, kTooLong, kEnd };

// Reads the next line without its line end (LF, or CRLF): kLine; kEnd at
// the end of the file when nothing was left. A line of more than maxChars
// characters gives kTooLong with its first maxChars characters in line;
// the rest of it is left unread.
LineRead ReadBoundedLine(std::FILE* file, std::string& line, std::size_t maxChars);
LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxChars);
