// The status panes' time texts.
#pragma once

// The longest machining time, in seconds, that a time text can show (a
// million hours); readers refuse longer ones.
inline constexpr double kNcLongestMachiningTime = 3.6e9;

// Whether seconds is a machining time a time text can show: finite, not
// negative and not beyond kNcLongestMachiningTime.
bool IsShowableTime(double seconds);

// Fills ncEngine.elapsedTimeText from simulatedTime, with withTotal also
// totalTimeText from machiningTime, each as "%2d:%.2d:%.2d"; with a
// current motion clIdText from its CL ID. A time that cannot be shown is
// taken as the nearest one that can.
void FormatElapsedTime(bool withTotal);
