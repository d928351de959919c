// What the reader targets share: the input as a file of its own in a
// scratch directory of the process, and a fresh, quiet engine per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The process's scratch directory, made on first use and removed at exit.
const std::string& FuzzDirectory();
// Writes the input to name in the scratch directory; its path.
std::string FuzzInputFile(const std::uint8_t* data, std::size_t size, const std::string& name);
// Empties the engine and the reader and starts them afresh, with the
// settings' default directory and log file in the scratch directory.
void FuzzFreshEngine();
// The input's text up to its first newline, and the rest after it: lets a
// target take a short parameter line before the file's own bytes.
std::string FuzzSplitFirstLine(const std::uint8_t*& data, std::size_t& size);
// The names of the first entries of a library ("Name <name> ..." lines).
std::vector<std::string> FuzzEntryNames(const std::uint8_t* data, std::size_t size, std::size_t most);
