#include "machine/replaced_file.h"

namespace {

const char* TextOf(const String& text) {
  const char* characters = text.CharAt(0);
  return characters ? characters : "";
}

}  // namespace

ReplacedFile::ReplacedFile(const String& path)
    : path_(path), partPath_(path + ".part"), file_(TextOf(partPath_)) {}

ReplacedFile::~ReplacedFile() {
  if (committed_) return;
  if (file_.GetFile()) file_.Close();
  std::remove(TextOf(partPath_));
}

std::FILE* ReplacedFile::Open() {
  if (path_.Length() == 0) return nullptr;
  return file_.Open("w");
}

bool ReplacedFile::Commit() {
  if (!file_.GetFile()) return false;
  const bool written = file_.Close();
  committed_ = written && std::rename(TextOf(partPath_), TextOf(path_)) == 0;
  return committed_;
}
