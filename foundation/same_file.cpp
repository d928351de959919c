/*
 * Compares files by identity and not by spelling, so "a.nc" and "./a.nc", or two hard links to one
 * file, count as the same. OutputOverInput tries each output against the inputs in order and stops
 * at the first match.
 */
#include "foundation/same_file.h"

#include <sys/stat.h>

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string OutputOverInput(const std::vector<RunFile>& outputs, const std::vector<RunFile>& inputs) {
  for (const RunFile& output : outputs)
    for (const RunFile& input : inputs)
      if (SameFile(output.path, input.path))
        return "the " + output.role + " " + output.path + " would be written over the " + input.role + " " + input.path;
  return {};
}
