#include "engine/verification_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "foundation/regular_file.h"

namespace {

// The log file this copy of the program writes, and the advisory lock that
// keeps another running copy from emptying it or writing into it. The lock
// lives on a descriptor of its own, so that closing the log between lines
// keeps it.
struct LogLock {
  std::string configured;  // the LogFile setting the lock was taken for
  std::string path;        // the file written: the setting's, or a sibling
  int fd = -1;
  std::string error;  // why a line was lost since the program started
  bool created = false;  // the lock's open made the file
  bool claimed = false;  // taken by ClaimLogFile, nothing written yet
  bool moved = false;    // path is a sibling of the configured name
};

LogLock logLock;
constexpr int kSiblingNames = 99;

void ReleaseLock() {
  if (logLock.fd >= 0) ::close(logLock.fd);
  logLock.fd = -1;
}

enum class LockResult { kLocked, kHeldByAnotherCopy, kRefused };

// Only a regular file is a log: a named pipe would block the copy that
// writes and the one that reads it back, a device never ends. Opened
// without waiting for a pipe's reader, and without a lock where the file
// system keeps none. The reason for a refusal goes to reason.
LockResult Lock(const std::string& path, std::string& reason) {
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  const bool created = fd < 0 && errno == ENOENT;
  if (created) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = SystemErrorText(errno);
    return LockResult::kRefused;
  }
  struct stat status;
  const bool known = ::fstat(fd, &status) == 0;
  if (!known || !S_ISREG(status.st_mode)) {
    reason = known ? NotRegularFileText(path) : SystemErrorText(errno);
    ::close(fd);
    return LockResult::kRefused;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return LockResult::kHeldByAnotherCopy;
  }
  logLock.fd = fd;
  logLock.path = path;
  logLock.created = created;
  return LockResult::kLocked;
}

// "verify.log" becomes "verify-2.log": the same folder, the same extension.
std::string SiblingName(const std::string& path, int number) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::size_t at = extension ? dot : path.size();
  return path.substr(0, at) + "-" + std::to_string(number) + path.substr(at);
}

// Takes the lock on the configured log, or, while another copy holds it,
// on the first sibling name that is free; true when the log moved. A log
// that cannot be opened, or is no regular file, is not written at all and
// the reason is kept.
bool TakeLock(const std::string& configured) {
  ReleaseLock();
  logLock.configured = configured;
  logLock.path = configured;
  logLock.error.clear();
  logLock.claimed = false;
  logLock.moved = false;
  std::string reason;
  const LockResult result = Lock(configured, reason);
  if (result == LockResult::kHeldByAnotherCopy) {
    for (int number = 2; number <= kSiblingNames; ++number)
      if (Lock(SiblingName(configured, number), reason) == LockResult::kLocked) return logLock.moved = true;
    reason = "in use by another copy of the program, as are its " + std::to_string(kSiblingNames - 1) + " sibling names";
  }
  if (logLock.fd < 0) logLock.error = reason;
  return false;
}

// A line that did not reach the log is remembered with the system's reason.
void NoteWrite(bool written) {
  if (!written && logLock.error.empty()) logLock.error = SystemErrorText(errno);
}

std::FILE* OpenLog() {
  NcEngineState& e = ncEngine;
  bool moved = false;
  const bool claimed = logLock.claimed && logLock.configured == e.settings.LogFile;
  if (claimed) {
    moved = logLock.moved;
    logLock.claimed = false;
  } else if (e.logFirstWrite || logLock.configured != e.settings.LogFile) {
    if (e.logHandle != nullptr) std::fclose(e.logHandle);
    e.logHandle = nullptr;
    moved = TakeLock(e.settings.LogFile);
  }
  if (logLock.fd < 0) return nullptr;
  const char* path = logLock.path.c_str();
  if (e.logFirstWrite) {
    e.logFirstWrite = 0;
    // Emptied only under the lock: another copy's log is never touched.
    NoteWrite(::ftruncate(logLock.fd, 0) == 0);
    e.logHandle = std::fopen(path, "a+");
    if (e.logHandle != nullptr) {
      std::rewind(e.logHandle);
      std::setvbuf(e.logHandle, nullptr, _IONBF, 0);
    }
    NoteWrite(e.logHandle != nullptr);
  } else if (e.logHandle == nullptr) {
    e.logHandle = std::fopen(path, "a+");
    if (e.logHandle != nullptr) std::rewind(e.logHandle);
    NoteWrite(e.logHandle != nullptr);
  }
  if (moved && e.logHandle != nullptr)
    ReportMessage("The log file " + logLock.configured + " is in use by another copy of the program; this copy writes its log to " +
                  logLock.path + ".");
  return e.logHandle;
}

template <class Value>
void WriteRows(std::string_view title, const Value matrix[16]) {
  std::FILE* log = OpenLog();
  if (log == nullptr) return;
  bool written = std::fprintf(log, "%.*s\n", static_cast<int>(title.size()), title.data()) >= 0;
  for (int row = 0; row < 4; ++row) {
    const Value* m = matrix + 4 * row;
    written = std::fprintf(log, "\t %11.6f %11.6f %11.6f %11.6f\n", static_cast<double>(m[0]),
                           static_cast<double>(m[1]), static_cast<double>(m[2]), static_cast<double>(m[3])) >= 0 &&
              written;
  }
  NoteWrite(std::fflush(log) == 0 && written);
  ReloadSessionLog();
}

}  // namespace

void WriteLogText(std::string_view text) {
  std::FILE* log = OpenLog();
  if (log == nullptr) return;
  const bool written = std::fprintf(log, "%.*s\n", static_cast<int>(text.size()), text.data()) >= 0;
  NoteWrite(std::fflush(log) == 0 && written);
  ReloadSessionLog();
}

void CloseLogFile() {
  if (ncEngine.logHandle != nullptr) std::fclose(ncEngine.logHandle);
  ncEngine.logHandle = nullptr;
}

std::string ClaimLogFile(const std::string& configured, std::string& reason) {
  TakeLock(configured);
  reason = logLock.error;
  logLock.claimed = logLock.fd >= 0;
  return logLock.claimed ? logLock.path : std::string();
}

void ReleaseClaimedLogFile() {
  if (!logLock.claimed) return;
  if (logLock.created) ::unlink(logLock.path.c_str());
  ReleaseLock();
  logLock.claimed = false;
  logLock.configured.clear();
}

std::string ClaimLogOffInputs(const std::string& configured,
                              const std::function<std::vector<RunFile>(const std::string& log)>& outputsBeside,
                              const std::vector<RunFile>& inputs, std::string& clash, std::string& reason) {
  clash = OutputOverInput(outputsBeside(configured), inputs);
  if (!clash.empty()) return "";
  const std::string log = ClaimLogFile(configured, reason);
  if (log.empty()) return log;
  clash = OutputOverInput(outputsBeside(log), inputs);
  if (clash.empty()) return log;
  ReleaseClaimedLogFile();
  return "";
}

const std::string& VerificationLogPath() {
  return logLock.configured == ncEngine.settings.LogFile ? logLock.path : ncEngine.settings.LogFile;
}

const std::string& VerificationLogError() {
  static const std::string none;
  return logLock.configured == ncEngine.settings.LogFile ? logLock.error : none;
}

void WriteMatrixRows(std::string_view title, const float matrix[16]) { WriteRows(title, matrix); }

void WriteMatrixRowsDouble(std::string_view title, const double matrix[16]) {
  WriteRows(title, matrix);
}
