#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "settings/app_profile.h"

namespace {

constexpr const char* kSection = "Recent File List";

std::string Key(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFileList::Load() {
  paths_.clear();
  for (int index = 0; index < kRecentFileCount; ++index) {
    const std::string path = GetProfileString(kSection, Key(index));
    if (!path.empty()) paths_.push_back(path);
  }
}

void RecentFileList::Add(const std::string& opened) {
  if (opened.empty()) return;
  // Kept whole, so that the entry still names the file from elsewhere.
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(opened, error);
  const std::string path = error ? opened : whole.lexically_normal().string();
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kRecentFileCount) paths_.resize(kRecentFileCount);
  Save();
}

void RecentFileList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return;
  paths_.erase(paths_.begin() + index);
  Save();
}

std::string RecentFileList::MenuText(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return "Recent File";
  const std::string& path = paths_[static_cast<std::size_t>(index)];
  const std::size_t slash = path.find_last_of('/');
  return "&" + std::to_string(index + 1) + " " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

void RecentFileList::Save() const {
  for (int index = 0; index < kRecentFileCount; ++index)
    WriteProfileString(kSection, Key(index),
                       index < static_cast<int>(paths_.size()) ? paths_[static_cast<std::size_t>(index)] : "");
}
