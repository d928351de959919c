// The reader shared by the tool, holder and tool-assembly libraries: a file
// of records, each a header line naming it and keyword lines until the next
// header. A "Unit" line makes the lengths after it in that record those of
// its unit word (inch, mm, cm, meter or feet, in any case); every record
// starts in inches.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/decimal_number.h"
#include "foundation/library_string.h"
#include "foundation/text_file.h"
#include "foundation/vector3.h"

// The keyword line being read, with the length unit in force.
class LibraryLine {
 public:
  LibraryLine(TextFile& file, double unit) : file_(file), unit_(unit) {}
  // Each false, leaving the value as it was, when the line lacks the value;
  // a number that is missing or damaged, and a line of numbers that holds
  // more than the key takes (one, or three for a point), is reported as
  // damage.
  bool Text(String& value);
  bool Number(float& value, const QuantityBound& bound = kAnyFloat);
  bool Length(float& value);
  bool Point(Vector3& value, bool scaled);

 private:
  bool Field(float& value, const QuantityBound& bound, double factor);

  TextFile& file_;
  double unit_;
};

// The tokens left on the file's line, joined by single blanks.
String RestOfLine(TextFile& file);

// headerKey or "Name" starts a record, as does the first line of the file.
// begin makes the record of that name, given the line that names it;
// apply reads a keyword line into the newest record, false when the
// keyword is none of the library's. A name followed by no keyword line is
// a load error; an unknown keyword or unit word is damage. The number of
// records, 0 for a file without lines, -1 when the file cannot be opened.
std::int16_t ReadLibraryFile(const String& path, const char* headerKey,
                             const std::function<void(const String& name, int line)>& begin,
                             const std::function<bool(const String& key, LibraryLine& line)>& apply);
