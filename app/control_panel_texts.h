// The texts of the control panel: the current block's number, tip point
// and tool axis, the tool's number and dimensions, feed, spindle and
// coolant, and the machining time so far, as a controller's display shows
// them; and the share of the program's machining time done.
#pragma once

#include <string>

struct ClCutter;
struct ClMotion;
struct ClMotionAttr;
struct ClTool;

struct ControlPanelTexts {
  std::string blockNumber, coolant, feed, machiningTime, speed;
  std::string i, j, k, x, y, z;
  std::string diameter, height, toolNumber, cornerRadius;
};

// What the engine knows at an update; any pointer may be null.
struct ControlPanelSource {
  const ClMotion* motion = nullptr;
  const ClTool* tool = nullptr;
  const ClMotionAttr* motionState = nullptr;  // the modal state in force
  const ClCutter* cutter = nullptr;           // the current cutter
  double elapsed = 0.0;                       // machining time so far, seconds
};

// Fills the texts in place: what the source does not say keeps its text
// (the speed without a motion state, the tool's texts without a tool).
void FillControlPanelTexts(ControlPanelTexts& texts, const ControlPanelSource& source);

// The percent bar's position: the elapsed share of the total machining
// time, truncated; 0 when no total is known (an empty program).
int ControlPanelPercent(double elapsed, double total);
