#include "foundation/data_file_path.h"

#include <algorithm>
#include <filesystem>

#include "foundation/text_case.h"

std::string ResolveDataFileName(const std::string& name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::error_code error;
  const std::filesystem::path wanted(path);
  if (path.empty() || std::filesystem::exists(wanted, error)) return path;
  const std::filesystem::path directory =
      wanted.has_parent_path() ? wanted.parent_path() : std::filesystem::path(".");
  const std::string leaf = wanted.filename().string();
  std::filesystem::directory_iterator entries(directory, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string candidate = entries->path().filename().string();
    if (SameIgnoringCase(candidate, leaf)) {
      return wanted.has_parent_path() ? (directory / candidate).string() : candidate;
    }
  }
  return path;
}
