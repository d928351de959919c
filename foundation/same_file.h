// Whether a file a run is about to write is one it reads. A writer that
// replaces or truncates its own input destroys it (a program converted into
// a CL file of its own name, a log named as the program), so every tool
// compares its outputs with its inputs before it opens anything for
// writing.
#pragma once

#include <string>
#include <vector>

// Whether both names lead to one existing file, symbolic links followed:
// the same device and inode. False when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// A file of a run with what it is to the run ("program", "CL file").
struct RunFile {
  std::string role;
  std::string path;
};

// "" when no output is the same file as an input; else the first such pair
// named: "the ROLE OUTPUT would be written over the ROLE INPUT". An output
// or input without a name is skipped.
std::string OutputOverInput(const std::vector<RunFile>& outputs, const std::vector<RunFile>& inputs);
