// The program's command line: "kolbrane [file] [-RUN] [-NOBARS]".
#pragma once

#include <string>
#include <vector>

struct CommandLineSwitches {
  std::string fileName;  // empty when no file is named
  bool runRequest = false;  // "-RUN": simulate the file once it is read
  bool noBars = false;  // "-NOBARS": no control panel and no tool bars
};

// The switches are whole arguments, matched exactly and allowed anywhere;
// the arguments before the first switch, joined by blanks and trimmed, are
// the file name. Arguments after a switch that are not switches are
// ignored.
CommandLineSwitches ParseCommandLineSwitches(const std::vector<std::string>& arguments);

// A file name of the command line as the folder the start was made in
// gives it: a relative name made absolute from folder (when one is known),
// so that it names the same file wherever the program's current folder
// later moves (a loaded machine's folder, an open dialog's).
std::string FileNameFromFolder(const std::string& fileName, const std::string& folder);
// The same from the current folder.
std::string FileNameFromCurrentFolder(const std::string& fileName);

// The command line a later start hands to the running copy: its file name
// made absolute from the folder the start was made in, since the running
// copy looks names up in a folder of its own; then the switches given.
std::vector<std::string> CommandLineForRunningCopy(const std::vector<std::string>& arguments,
                                                   const std::string& startFolder);
