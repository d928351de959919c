// Single values of the application's profile file, read and written one at
// a time (each write saves the file).
#pragma once

#include <string>
#include <string_view>

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback = "");
// A value read as a decimal integer; the fallback when it is missing or
// does not begin with a number.
int GetProfileInt(std::string_view section, std::string_view key, int fallback);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view key, int value);
