// What an open file was when it was looked at: its size and the time of its
// last change. A file cut short or written over in place meanwhile (an
// editor saving over a program while it is read) shows another stamp; one
// replaced by a new file renamed over its name does not, the open file
// being the old one still.
#pragma once

#include <cstdio>
#include <string>

struct FileStamp {
  long long size = -1;  // -1 when the file could not be looked at
  long long changedSeconds = 0;
  long changedNanoseconds = 0;
};

FileStamp StampOf(std::FILE* file);

// How file differs from stamp: "N bytes when opened, M now", or "written
// again since it was opened" when its size is the same; "" when it does
// not differ or either cannot be told.
std::string ChangeSince(const FileStamp& stamp, std::FILE* file);
