// The current motion and the volume figures in the status panes.
#pragma once

struct ClMotion;
struct ClTool;

// Makes a motion the one shown: its post-word record becomes current and
// the status panes show it.
void ShowMotionRecord(ClMotion* motion, ClTool* tool);
// The measured window's current and removed stock volume.
void UpdateVolumeInfo();
