#include "foundation/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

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

// "NAME.PID-N.part" beside target, NAME cut so that the name stays within
// NAME_MAX; the exclusive open tells two cut names apart.
std::string TemporaryName(const std::string& target, int attempt) {
  const std::string suffix = "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
  const std::size_t slash = target.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t kept = std::min(target.size() - nameStart, NAME_MAX - suffix.size());
  return target.substr(0, nameStart + kept) + suffix;
}

// The temporary files a signal's end removes. A signal handler may only
// read them: each slot is claimed, filled, then marked ready, and unmarked
// before it is given back. A file of a name too long for a slot, or with
// every slot taken, is not removed.
struct SignalSlot {
  std::atomic<bool> claimed{false};
  std::atomic<bool> ready{false};
  char path[PATH_MAX];
};
constexpr int kSignalSlots = 32;
SignalSlot signalSlots[kSignalSlots];

int KeepForSignals(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSignalSlots; ++i) {
    if (signalSlots[i].claimed.exchange(true)) continue;
    std::memcpy(signalSlots[i].path, path.c_str(), path.size() + 1);
    signalSlots[i].ready.store(true);
    return i;
  }
  return -1;
}

void ReleaseForSignals(int slot) {
  if (slot < 0) return;
  signalSlots[slot].ready.store(false);
  signalSlots[slot].claimed.store(false);
}

// The signals that end the program removing its temporary files.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryFilesAndEnd(int signal) {
  for (SignalSlot& slot : signalSlots)
    if (slot.ready.load()) ::unlink(slot.path);
  // All three stay blocked until the handler returns (a second one, as
  // timeout sends to the process group, waits); then the signal, back to
  // its default, ends the program.
  struct sigaction end {};
  end.sa_handler = SIG_DFL;
  ::sigaction(signal, &end, nullptr);
  ::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryFilesAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kEndingSignals) {
    struct sigaction previous;
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL)
      ::sigaction(signal, &action, nullptr);
  }
}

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
    temporary_ = TemporaryName(target_, attempt);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temporary_.clear();
    Fail(errno);
    return false;
  }
  signalSlot_ = KeepForSignals(temporary_);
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
  ForgetTemporary();
  committed_ = true;
  return true;
}

void ReplacedFile::Discard() {
  file_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  ForgetTemporary();
  completed_ = false;
}

void ReplacedFile::ForgetTemporary() {
  ReleaseForSignals(signalSlot_);
  signalSlot_ = -1;
  temporary_.clear();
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
