// The stand-alone INC to APT CL conversion run: its configuration file
// "vozidud.cfg", output file naming and console report.
#pragma once

#include <cstdio>
#include <string>

// Closes the configuration file, keeps the directory of programPath (up to
// and including its last "/") and sets the conversion counter to 0.
void IncConverterInit(const std::string& programPath);
int IncNextCounter();
int IncGetCounter();

// Opens "vozidud.cfg" from the current directory, the directory named by
// the environment variable VOZIDUD, or the program directory. 0 or -1.
int IncOpenConfig();
bool IncConfigIsOpen();
void IncCloseConfig();

// The index-th word (from 1) after the line whose first word is key
// (compared ignoring case). 0 with the value, or -1.
int IncConfigValue(std::string& value, const std::string& key, int index);

// The name with its extension set: replace swaps an existing extension,
// otherwise only a name without one gets "." + extension.
std::string IncSetExtension(const std::string& name, const std::string& extension, bool replace);

// The path's file name in directory; without replace, a path that has a
// directory part stays as it is.
std::string IncSetDirectory(const std::string& path, const std::string& directory, bool replace);

// An absolute name stays; any other is taken in the current directory.
std::string IncMakeFullPath(const std::string& name);

// Opens an output (or input) file named after name. flags bit 0: replace
// the extension; bit 1: replace the directory by the configuration's value
// of configKey. 0 with the file and its path, or -1.
int IncOpenOutputFile(std::FILE*& file, std::string& pathOut, const std::string& name,
                      const std::string& configKey, const std::string& extension,
                      const std::string& mode, int flags);

// "<input> Successful" or "<input> Unsuccessful", then the output file.
void IncReportResult(bool failed, const std::string& inputName, const std::string& outputName);

// Translates the INC file at path into the APT CL file clPath, which
// begins with a header line of this translation. 1, or 0 when the INC file
// does not open, a record is refused (told on standard output), the CL file
// is the INC file itself or a file this translation did not write (a CAM
// system's own CL, kept; told there too) or the CL file cannot be written
// whole (the previous CL file is then kept).
int IncTestDriver(const std::string& path, const std::string& clPath);
