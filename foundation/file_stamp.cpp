#include "foundation/file_stamp.h"

#include <sys/stat.h>

FileStamp StampOf(std::FILE* file) {
  FileStamp stamp;
  struct stat status;
  if (file == nullptr || ::fstat(::fileno(file), &status) != 0) return stamp;
  stamp.size = static_cast<long long>(status.st_size);
  stamp.changedSeconds = static_cast<long long>(status.st_mtim.tv_sec);
  stamp.changedNanoseconds = status.st_mtim.tv_nsec;
  return stamp;
}

std::string ChangeSince(const FileStamp& stamp, std::FILE* file) {
  const FileStamp now = StampOf(file);
  if (stamp.size < 0 || now.size < 0) return {};
  if (now.size != stamp.size)
    return std::to_string(stamp.size) + " bytes when opened, " + std::to_string(now.size) + " now";
  if (now.changedSeconds != stamp.changedSeconds || now.changedNanoseconds != stamp.changedNanoseconds)
    return "written again since it was opened";
  return {};
}
