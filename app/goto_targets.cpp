#include "app/goto_targets.h"

#include <iterator>

int GoToEntryCount(bool playback) { return playback ? static_cast<int>(std::size(kGoToEntries)) : 4; }

int GoToIndexOfTarget(std::int32_t target, int count) {
  for (int i = 0; i < count && i < static_cast<int>(std::size(kGoToEntries)); ++i)
    if (kGoToEntries[i].target == target) return i;
  return -1;
}
