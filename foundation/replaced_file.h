// A file that is written whole or not at all. The new contents go to a
// temporary file beside the target, which takes the target's place only
// once every write, the flush and the close succeeded; on any failure the
// temporary file is removed and the previous file stays as it was. A
// character device (a terminal, /dev/null) cannot be replaced and is
// written in place; a directory, a named pipe or a socket is refused.
//
// The temporary file is named after the target, "NAME.PID-N.part", with
// NAME cut short where the whole name would pass the file system's limit.
//
// Commit is Complete then PutInPlace. A writer whose reader must see
// exactly these contents, whatever another writer of the same target puts
// in place meanwhile, lets it read WrittenPath between the two.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/text_file.h"

class ReplacedFile {
 public:
  explicit ReplacedFile(std::string path);
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  // Discards what was written unless Commit succeeded.
  ~ReplacedFile();

  // The stream of the new contents, or null when it cannot be made.
  std::FILE* Open();
  TextFile& File() { return file_; }
  // Puts the new contents in place: false, leaving the previous file, when
  // something did not reach the disk.
  bool Commit();
  // Writes the new contents through to the disk and closes them, still
  // under the temporary name: false, with the temporary file removed, when
  // something did not reach the disk.
  bool Complete();
  // Gives completed contents the target's name: false, leaving the
  // previous file and removing the temporary one, when it could not.
  bool PutInPlace();
  // The file that holds the contents: the temporary file until they are in
  // place (the target itself when it is written in place).
  const std::string& WrittenPath() const { return temporary_.empty() ? target_ : temporary_; }
  // Drops what was written; the previous file stays.
  void Discard();

  const std::string& Path() const { return path_; }
  // The system's text for why Open or Commit failed.
  const std::string& Error() const { return error_; }

 private:
  bool OpenTemporary(mode_t mode);
  void Fail(int number);
  void ForgetTemporary();

  std::string path_;
  std::string target_;     // path_ with a symbolic link followed
  std::string temporary_;  // empty when the target is written in place
  int signalSlot_ = -1;    // where a signal's end finds temporary_ to remove it
  TextFile file_;
  std::string error_;
  bool completed_ = false;
  bool committed_ = false;
};

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary file of
// every ReplacedFile not yet committed before the program ends by the
// signal as it would have (a shell sees status 128 + the signal). A signal
// the program was started with ignored stays ignored. SIGKILL cannot be
// caught: its temporary files stay.
void RemoveTemporaryFilesOnSignals();

// Makes bytes the whole contents of path through a ReplacedFile: false,
// with the system's error text in error, when they could not be written.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error);
