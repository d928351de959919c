/*
 * Builds a constant table from the string definitions and searches it from the front by id.
 */
#include "resources/string_table.h"

#include <algorithm>

namespace {

struct StringEntry {
  unsigned id;
  std::string_view text;
};

constexpr StringEntry kStrings[] = {
#define KOLBRANE_STRING(name, id, text) {id, text},
#include "resources/strings/all.def"
#undef KOLBRANE_STRING
};

}  // namespace

std::string_view LookupString(unsigned id) {
  for (const StringEntry& entry : kStrings)
    if (entry.id == id) return entry.text;
  // An unknown id gives an empty view, the same as an entry with empty text.
  return {};
}

void LoadStringToBuffer(char* buffer, std::size_t size, unsigned id) {
  if (buffer == nullptr || size == 0) return;
  std::string_view text = LookupString(id);
  // Leaves room for the terminator: with size 4, "Hello" becomes "Hel".
  std::size_t count = std::min(text.size(), size - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = '\0';
}
