// Opening files for reading only when they are regular files: a named pipe
// would block the reader, a device never ends and a directory reads as
// nothing. Texts name the kind of file that was refused.
#pragma once

#include <cstdio>
#include <string>

// The system's text for an error number.
std::string SystemErrorText(int number);

// Why path cannot be read as a file: "" when it is a regular file or does
// not exist (opening it then tells why), else "Is a directory", "Is a named
// pipe", "Is a device" or "Is a socket".
std::string NotRegularFileText(const std::string& path);

// Why path cannot be written in place by a writer that must not wait: ""
// when it is a regular file, a character device (a terminal, /dev/null) or
// does not exist, else "Is a directory", "Is a named pipe", "Is a socket"
// or "Is a device" (a block device).
std::string NotWritableInPlaceText(const std::string& path);

// path opened for reading with the stdio mode ("r", "rb", "r+b") when it
// is a regular file; null otherwise, with the system's error text or the
// kind of file in reason; errno is EISDIR for a directory and EINVAL for
// the other kinds.
std::FILE* OpenRegularFile(const std::string& path, const char* mode, std::string& reason);

// Why path cannot be opened for reading as a regular file: "" when it can
// (it is opened and closed again, without waiting), else the reason as
// OpenRegularFile gives it.
std::string RegularFileProblem(const std::string& path);

// The whole of path, a regular file, in text: false with the reason (as
// OpenRegularFile gives it, or the system's text for a failed read).
bool ReadRegularFile(const std::string& path, std::string& text, std::string& reason);

// Whether the first block of an open file, from its current position, holds
// more NUL bytes than line ends: text has a line end every few dozen
// characters and at most a stray NUL, binary data the other way round. A
// text reader asks this before reading, as a binary file may have no line
// end for gigabytes. The position is kept.
bool StartsWithBinaryData(std::FILE* file);

// Passes over a UTF-8 byte-order mark at the file's current position, which
// an editor may put before a text's first line; the position is kept when
// there is none.
void SkipByteOrderMark(std::FILE* file);

// path opened for reading as OpenRegularFile does, past a byte-order mark
// at its start, and refused as well when its first block holds binary data
// (reason "Holds binary (non-text) data", errno EINVAL).
std::FILE* OpenRegularTextFile(const std::string& path, const char* mode, std::string& reason);
