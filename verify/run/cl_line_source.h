// The APT CL lines that a machine-simulation run hands to the verifier, one
// converted G-code block at a time. The machine simulation installs its
// source; without one there are no lines.
#pragma once

#include <string>

class ClLineSource {
 public:
  virtual ~ClLineSource() = default;
  // The next line; false when no line is left.
  virtual bool NextLine(std::string& line) = 0;
};

// Installs a source (the caller keeps it alive); null removes it.
void SetClLineSource(ClLineSource* source);

// Copies the next line into buffer; -1 when no line is left.
int GetNextClLine(std::string& buffer);
