// The status panes' time texts.
#pragma once

// Fills ncEngine.elapsedTimeText from simulatedTime, with withTotal also
// totalTimeText from machiningTime, each as "%2d:%.2d:%.2d"; with a
// current motion clIdText from its CL ID.
void FormatElapsedTime(bool withTotal);
