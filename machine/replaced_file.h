// A text file that the machine simulation rewrites: written beside its
// name and renamed over the old file only once complete, so that a failed
// write never destroys the file that was there.
#pragma once

#include <cstdio>

#include "foundation/library_string.h"
#include "foundation/text_file.h"

class ReplacedFile {
 public:
  explicit ReplacedFile(const String& path);
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  // Removes what was written unless Commit succeeded.
  ~ReplacedFile();

  // The stream of the new file, or null when it cannot be made.
  std::FILE* Open();
  TextFile& File() { return file_; }
  // Closes the new file and puts it in place: false, leaving the old file,
  // when something did not reach the disk.
  bool Commit();

 private:
  String path_;
  String partPath_;
  TextFile file_;
  bool committed_ = false;
};
