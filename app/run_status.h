// What the status panes and the control panel show of a run: a copy of
// the engine's state when it last reported a motion. The engine reports
// every motion; the frame writes both from the copy a few times a second,
// together, so that they always show the same motion.
#pragma once

#include "app/control_panel_texts.h"
#include "engine/toolpath.h"

struct RunStatus {
  bool hasMotion = false;
  bool hasTool = false;
  bool hasMotionState = false;
  bool hasCutter = false;
  // Copies without their links: the records may be gone by the time the
  // copy is shown (run-time reading frees them as it goes). The tool
  // group's copy holds its number and kind only.
  ClMotion motion{};
  ClTool tool{};
  ClMotionAttr motionState{};  // the modal state in force
  ClCutter cutter{};           // the current cutter
  double elapsed = 0.0;        // machining time so far, seconds
  double total = 0.0;          // machining time of the whole program, seconds

  // The control panel's view of the copy; its pointers point into it.
  ControlPanelSource PanelSource() const;
};

// The feed state of each motion as the engine reports them in order: the
// motion's own, else that of the motion before it (a motion carries a
// state only where it changes). The engine's current state is that of the
// move about to start, so a stop at a rapid block would show the feed of
// the block after it.
class BlockStateTracker {
 public:
  // The state in force at the motion (at the last one when null), or null
  // while none is known; a program's first motion starts over.
  const ClMotionAttr* Follow(const ClMotion* motion, const ClTool* tool);

 private:
  ClMotionAttr state_{};
  bool known_ = false;
};

// The motion and tool group reported, with the feed state of the block
// (the engine's current state when null), cutter and machining times as
// they stand now; any pointer may be null.
RunStatus CaptureRunStatus(const ClMotion* motion, const ClTool* tool, const ClMotionAttr* blockState = nullptr);
