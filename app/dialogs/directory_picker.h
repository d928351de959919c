// Chooses a directory with the save dialog: its file name field holds a
// stand-in name, and the answer loses the name again.
#pragma once

#include <optional>
#include <string>

class DirectoryPickerDlg {
 public:
  // The directory chosen, or none when the user cancelled.
  std::optional<std::string> DoModal() const;
};
