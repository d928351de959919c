// The cut of a motion whose tool axis changes between its two records.
#pragma once

struct ClMotion;
struct ClTool;

// Cuts the whole motion, or leaves in subSteps the number of sub-steps
// that SweepMotionAllWindows sweeps one call at a time.
void CutMultiAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end);
// Sweeps the next sub-step in every view; decrements subSteps first.
void SweepMotionAllWindows();
