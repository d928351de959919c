// The extension rule of the files the commands write and read (WIP,
// playback, movie, STL, images): the text after the file name's last ".",
// blanks trimmed, compared without regard to case.
#pragma once

#include <string>
#include <string_view>

// The extension of a path, trimmed, as the user typed it; empty when the
// file name has no dot.
std::string CommandFileExtension(std::string_view path);
// Whether the path's extension is `wanted` (lower case) in any case.
bool HasCommandFileExtension(std::string_view path, std::string_view wanted);
