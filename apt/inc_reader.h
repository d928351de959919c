// Reading a Vozidud ".inc" file: the 94-byte header with its check and
// listing on standard output, and the pump that hands out the translated
// APT CL lines one at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr std::uint16_t kIncMagic = 59111;
inline constexpr std::size_t kIncHeaderSize = 94;

struct IncHeader {
  std::uint16_t magic = 0;
  std::uint16_t version = 0;
  std::string author;        // 32 bytes in the file
  std::string serialNumber;  // 8
  std::string camVersion;    // 12
  std::string title;         // 38
};

enum class IncHeaderCheck { kAccepted, kBadFormat, kOldVersion };

bool IncIsVersion301(std::uint16_t version);

// Reads the 94 header bytes. A bad magic (or a file shorter than a header)
// writes "Bad format in inc file.\n", an unknown version "OLD version of
// INC file.\n" to standard output.
IncHeaderCheck IncReadHeader(IncHeader& header, std::FILE* file);

// Reads the header and lists it on standard output; 0 when accepted, -1
// otherwise.
int IncPrintHeader(std::FILE* file);

// Resets the translation, opens the file and reads its header. The file is
// returned open even when the header check fails (translation then goes on
// after the header); headerCheck receives the check's result. Null when the
// file cannot be opened.
std::FILE* IncOpenFile(const std::string& path, IncHeaderCheck* headerCheck = nullptr);

// The next APT line of the file: 1 and the line, -1 when no record is left,
// or kIncRecordRefused and, in line, why the next record was refused (the
// pump goes on after it).
int IncNextAptLine(std::FILE* file, std::string& line);
