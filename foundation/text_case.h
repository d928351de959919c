// Comparing texts without regard to the case of their letters.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// True when both texts have the same characters, letters of either case.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
