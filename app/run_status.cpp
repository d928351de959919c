#include "app/run_status.h"

#include "engine/engine_state.h"

ControlPanelSource RunStatus::PanelSource() const {
  return {hasMotion ? &motion : nullptr, hasTool ? &tool : nullptr, hasMotionState ? &motionState : nullptr,
          hasCutter ? &cutter : nullptr, elapsed};
}

const ClMotionAttr* BlockStateTracker::Follow(const ClMotion* motion, const ClTool* tool) {
  if (motion == nullptr) return known_ ? &state_ : nullptr;
  if (tool != nullptr && tool == ncEngine.toolpath && motion == tool->firstMotion) known_ = false;
  if (motion->attr != nullptr) {
    state_ = *motion->attr;
    known_ = true;
  }
  return known_ ? &state_ : nullptr;
}

RunStatus CaptureRunStatus(const ClMotion* motion, const ClTool* tool, const ClMotionAttr* blockState) {
  const NcEngineState& e = ncEngine;
  RunStatus status;
  if (motion != nullptr) {
    status.hasMotion = true;
    status.motion = *motion;
    status.motion.next = nullptr;
    status.motion.attr = nullptr;
  }
  if (tool != nullptr) {
    status.hasTool = true;
    status.tool.toolId = tool->toolId;
    status.tool.turningInsert = tool->turningInsert;
  }
  if (blockState == nullptr) blockState = e.currentPostRecord;
  if (blockState != nullptr) {
    status.hasMotionState = true;
    status.motionState = *blockState;
  }
  if (e.currentCutter != nullptr) {
    status.hasCutter = true;
    status.cutter = *e.currentCutter;
  }
  status.elapsed = e.simulatedTime;
  status.total = e.machiningTime;
  return status;
}
