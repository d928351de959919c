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

// The "Go to" commands, in list order.
enum GoToCommand : int {
  kCmdGoToNextClPoint = 32865,
  kCmdGoToNextTool = 32866,
  kCmdGoToNextError = 32867,
  kCmdGoToEnd = 32868,
  kCmdGoToPreviousClPoint = 32869,
  kCmdGoToPreviousTool = 32870,
  kCmdGoToPreviousError = 32871,
  kCmdGoToBeginning = 32872,
};

inline constexpr int kGoToFirstCommand = kCmdGoToNextClPoint;
inline constexpr int kGoToLastCommand = kCmdGoToBeginning;
inline constexpr int kGoToComboBox = 32892;

// In list order; the list index of an entry is its command less kGoToFirstCommand.
inline constexpr GoToEntry kGoToEntries[] = {
    {kCmdGoToNextClPoint, kNcGotoNextClPoint},         {kCmdGoToNextTool, kNcGotoNextTool},
    {kCmdGoToNextError, kNcGotoNextError},             {kCmdGoToEnd, kNcGotoEnd},
    {kCmdGoToPreviousClPoint, kNcGotoPreviousClPoint}, {kCmdGoToPreviousTool, kNcGotoPreviousTool},
    {kCmdGoToPreviousError, kNcGotoPreviousError},     {kCmdGoToBeginning, kNcGotoBeginning},
};

// Simulation lists the first four entries, playback all eight.
int GoToEntryCount(bool playback);
// The list index that shows a target among the first count entries, or
// -1 when none does.
int GoToIndexOfTarget(std::int32_t target, int count);
