#include "machine/replaced_file.h"

ReplacedFile::ReplacedFile(const String& path)
    : path_(path), partPath_(path + ".part"), file_(partPath_.Text()) {}

ReplacedFile::~ReplacedFile() {
  if (committed_) return;
  if (file_.GetFile()) file_.Close();
  std::remove(partPath_.Text());
}

std::FILE* ReplacedFile::Open() {
  if (path_.Length() == 0) return nullptr;
  return file_.Open("w");
}

bool ReplacedFile::Commit() {
  if (!file_.GetFile()) return false;
  const bool written = file_.Close();
  committed_ = written && std::rename(partPath_.Text(), path_.Text()) == 0;
  return committed_;
}
