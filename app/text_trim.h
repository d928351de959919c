// Blanks around a text.
#pragma once

#include <string>
#include <string_view>

// The text without leading and trailing blanks, tabs and line ends.
std::string TrimBlanks(std::string_view text);
