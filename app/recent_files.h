// The four most recently opened files, kept in the profile section
// "Recent File List" as "File1" to "File4" and offered in the File menu.
#pragma once

#include <string>
#include <vector>

inline constexpr int kCmdRecentFile1 = 57616;
inline constexpr int kRecentFileCount = 4;

class RecentFileList {
 public:
  // Reads the list from the profile.
  void Load();
  // Puts a file at the top (once, by its absolute path) and writes the list.
  void Add(const std::string& path);
  // Takes an entry out, as after a failed open, and writes the list.
  void Remove(int index);
  const std::vector<std::string>& Paths() const { return paths_; }
  // The menu text of entry index: "&1 name", or "Recent File" for none.
  std::string MenuText(int index) const;

 private:
  void Save() const;
  std::vector<std::string> paths_;
};
