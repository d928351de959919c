#include "foundation/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "foundation/regular_file.h"

namespace {

// The file a symbolic link leads to, so that the link stays a link.
std::string FollowedLink(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string followed = real;
  std::free(real);
  return followed;
}

// The error number of a write that failed before the flush, whose number
// the stream did not keep: one more byte at the end of the file meets the
// same full disk or size limit. The file is dropped afterwards anyway.
int FailedWriteNumber(std::FILE* stream) {
  const int fd = ::fileno(stream);
  struct stat status;
  const char byte = 0;
  if (fd < 0 || ::fstat(fd, &status) != 0 || ::pwrite(fd, &byte, 1, status.st_size) == 1) return EIO;
  return errno;
}

}  // namespace

ReplacedFile::ReplacedFile(std::string path) : path_(std::move(path)), target_(FollowedLink(path_)) {}

ReplacedFile::~ReplacedFile() {
  if (!committed_) Discard();
}

std::FILE* ReplacedFile::Open() {
  Discard();
  error_.clear();
  committed_ = false;
  if (path_.empty()) {
    Fail(ENOENT);
    return nullptr;
  }
  struct stat status;
  const bool exists = ::stat(target_.c_str(), &status) == 0;
  if (exists && S_ISCHR(status.st_mode)) {
    file_.SetName(target_.c_str());
    if (!file_.Open("w")) Fail(errno);
    return file_.GetFile();
  }
  if (exists && !S_ISREG(status.st_mode)) {
    error_ = NotRegularFileText(target_);
    return nullptr;
  }
  // A new file gets the usual permissions; a replaced one keeps its own.
  return OpenTemporary(exists ? status.st_mode & 07777 : 0666) ? file_.GetFile() : nullptr;
}

bool ReplacedFile::OpenTemporary(mode_t mode) {
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary_ = target_ + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporary_.clear();
    Fail(errno);
    return false;
  }
  if (mode != 0666) ::fchmod(fd, mode);
  std::FILE* stream = ::fdopen(fd, "w");
  if (stream == nullptr) {
    Fail(errno);
    ::close(fd);
    Discard();
    return false;
  }
  file_.SetName(temporary_.c_str());
  file_.Adopt(stream);
  return true;
}

bool ReplacedFile::Commit() { return Complete() && PutInPlace(); }

bool ReplacedFile::Complete() {
  std::FILE* stream = file_.GetFile();
  if (stream == nullptr) {
    if (error_.empty()) Fail(EBADF);
    return false;
  }
  errno = 0;
  bool written = std::fflush(stream) == 0 && !std::ferror(stream);
  int number = errno != 0 ? errno : written ? 0 : FailedWriteNumber(stream);
  if (written && !temporary_.empty() && ::fsync(::fileno(stream)) != 0) written = false, number = errno;
  if (!file_.Close() && written) written = false, number = errno;
  if (!written) {
    Fail(number != 0 ? number : EIO);
    Discard();
    return false;
  }
  completed_ = true;
  return true;
}

bool ReplacedFile::PutInPlace() {
  if (!completed_) {
    if (error_.empty()) Fail(EBADF);
    return false;
  }
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    Discard();
    return false;
  }
  temporary_.clear();
  committed_ = true;
  return true;
}

void ReplacedFile::Discard() {
  file_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  completed_ = false;
}

void ReplacedFile::Fail(int number) { error_ = SystemErrorText(number); }

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
  ReplacedFile file(path);
  std::FILE* stream = file.Open();
  if (stream != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream);
  const bool written = stream != nullptr && file.Commit();
  error = file.Error();
  return written;
}
