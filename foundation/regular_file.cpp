/*
 * Judges a file by the descriptor it has already opened, so the kind that is checked belongs to
 * the very file that will be read. OpenRegularFile does this work, and the other openers and
 * readers go through it and hand on its reason. The text functions that take a path only stat it,
 * and the helpers on an open stream look ahead and then seek back.
 */
#include "foundation/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Bytes looked at for binary data: a few lines of any text file.
constexpr std::size_t kFirstBlockSize = 4096;

// An empty text means a regular file, and callers test for that. Character and block devices both
// end at the last line.
std::string KindText(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "Is a directory";
  if (S_ISFIFO(mode)) return "Is a named pipe";
  if (S_ISSOCK(mode)) return "Is a socket";
  return "Is a device";
}

}  // namespace

std::string SystemErrorText(int number) { return std::strerror(number); }

std::string NotWritableInPlaceText(const std::string& path) {
  struct stat status;
  // Any failure of stat gives "", not only a missing file, so the open that follows has to report
  // it.
  if (::stat(path.c_str(), &status) != 0 || S_ISCHR(status.st_mode)) return "";
  return KindText(status.st_mode);
}

std::string NotRegularFileText(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return "";
  return KindText(status.st_mode);
}

std::FILE* OpenRegularFile(const std::string& path, const char* mode, std::string& reason) {
  // A plus sign anywhere in the mode, as in "r+b", asks for writing too, and the descriptor's
  // access has to match the mode given to fdopen.
  const bool update = std::strchr(mode, '+') != nullptr;
  // Without O_NONBLOCK the open itself would wait for a named pipe's writer.
  const int fd = ::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = SystemErrorText(errno);
    return nullptr;
  }
  struct stat status;
  std::string kind = ::fstat(fd, &status) == 0 ? KindText(status.st_mode) : SystemErrorText(errno);
  std::FILE* file = nullptr;
  // O_NONBLOCK served only the open and is cleared so that reads behave as usual. On success the
  // stream owns the descriptor, and fclose closes both.
  if (kind.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) file = ::fdopen(fd, mode);
  if (file != nullptr) return file;
  // The number is kept in a variable because close may change errno, which is set again for the
  // caller at the end.
  const int number = kind.empty() ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  reason = kind.empty() ? SystemErrorText(number) : kind;
  ::close(fd);
  errno = number;
  return nullptr;
}

std::string RegularFileProblem(const std::string& path) {
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "r", reason);
  if (file == nullptr) return reason;
  std::fclose(file);
  return "";
}

bool ReadRegularFile(const std::string& path, std::string& text, std::string& reason) {
  std::FILE* file = OpenRegularFile(path, "rb", reason);
  if (file == nullptr) return false;
  // A failed open leaves text as it was; a failed read leaves the bytes that came before the
  // failure.
  text.clear();
  char buffer[65536];
  // fread gives 0 at the end of the file and on an error alike, so ferror has to tell them apart
  // after the loop.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  const bool read = !std::ferror(file);
  if (!read) reason = SystemErrorText(errno);
  std::fclose(file);
  return read;
}

bool StartsWithBinaryData(std::FILE* file) {
  const long start = std::ftell(file);
  char block[kFirstBlockSize];
  const std::size_t got = std::fread(block, 1, sizeof block, file);
  const auto nul = std::count(block, block + got, '\0');
  // A tie counts as text: an empty file, with 0 NULs and 0 line ends, is not binary.
  const bool binary = nul > std::count(block, block + got, '\n');
  // The seek also clears the end-of-file flag that a file shorter than the block has just set.
  if (start >= 0) std::fseek(file, start, SEEK_SET);
  return binary;
}

void SkipByteOrderMark(std::FILE* file) {
  const long start = std::ftell(file);
  unsigned char mark[3] = {};
  const bool marked = std::fread(mark, 1, 3, file) == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF;
  // A file of one or two bytes gives a short read, counts as unmarked and is wound back as well.
  if (!marked && start >= 0) std::fseek(file, start, SEEK_SET);
}

std::FILE* OpenRegularTextFile(const std::string& path, const char* mode, std::string& reason) {
  std::FILE* file = OpenRegularFile(path, mode, reason);
  // The mark goes first, so that the binary check returns to the position after it, where the
  // caller starts to read.
  if (file != nullptr) SkipByteOrderMark(file);
  if (file == nullptr || !StartsWithBinaryData(file)) return file;
  std::fclose(file);
  reason = "Holds binary (non-text) data";
  errno = EINVAL;
  return nullptr;
}
