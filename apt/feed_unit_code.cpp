#include "apt/feed_unit_code.h"

#include <cstring>

#include "engine/toolpath.h"

std::int16_t FeedUnitCode(const char* word) {
  struct Unit {
    const char* word;
    std::uint16_t code;
  };
  static constexpr Unit kUnits[] = {
      {"IPR", kClFeedIpr}, {"IPM", kClFeedIpm}, {"MMPR", kClFeedMmpr}, {"MMPM", kClFeedMmpm}};
  for (const Unit& unit : kUnits)
    if (std::strcmp(word, unit.word) == 0) return static_cast<std::int16_t>(unit.code);
  return static_cast<std::int16_t>(kClFeedNone);
}
