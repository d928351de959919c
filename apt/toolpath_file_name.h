// The program file's name taken apart for the engine.
#pragma once

#include <string>

// Takes the path apart into the engine's program directory, base name and
// extension, and derives the WIP and playback file names.
void SplitToolpathFileName(const std::string& path);
