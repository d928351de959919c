// The current motion and the volume figures in the status panes.
#pragma once

struct ClMotion;
struct ClTool;

// Makes a motion the one shown: its post-word record becomes current and
// the status panes show it.
void ShowMotionRecord(ClMotion* motion, ClTool* tool);
// The program shown goes: the points measured on its part are dropped and
// the status panes show no motion, nor a finished run.
void ForgetShownProgram();
// The stock volume of the measured window (the first on the window list)
// now, and what the run removed from its initial volume (never below 0).
struct NcVolumeInfo {
  double current = 0;
  double removed = 0;
};

extern NcVolumeInfo ncVolumeInfo;

void UpdateVolumeInfo();
