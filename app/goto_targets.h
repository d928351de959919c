// The "Go to" targets of a run: the commands, their texts, the engine's
// target values and their places in the Simulation bar's list.
#pragma once

#include <cstdint>

#include "verify/run/run_control.h"

// The entry's text is the string of its command id.
struct GoToEntry {
  int command;
  std::int32_t target;  // NcGotoTarget value
};

inline constexpr int kGoToFirstCommand = 32865;
inline constexpr int kGoToLastCommand = 32872;
inline constexpr int kGoToComboBox = 32892;

// In list order; the list index of an entry is its command less 32865.
inline constexpr GoToEntry kGoToEntries[] = {
    {32865, kNcGotoNextClPoint},     {32866, kNcGotoNextTool},
    {32867, kNcGotoNextError},       {32868, kNcGotoEnd},
    {32869, kNcPlayGotoNextClPoint}, {32870, kNcPlayGotoNextTool},
    {32871, kNcPlayGotoNextError},   {32872, kNcPlayGotoEnd},
};

// Simulation lists the first four entries, playback all eight.
int GoToEntryCount(bool playback);
// The list index that shows a target among the first count entries, or
// -1 when none does.
int GoToIndexOfTarget(std::int32_t target, int count);
