#include "app/run_status.h"

#include "engine/engine_state.h"

ControlPanelSource RunStatus::PanelSource() const {
  return {hasMotion ? &motion : nullptr, hasTool ? &tool : nullptr, hasMotionState ? &motionState : nullptr,
          hasCutter ? &cutter : nullptr, elapsed};
}

RunStatus CaptureRunStatus(const ClMotion* motion, const ClTool* tool) {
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
  if (e.currentPostRecord != nullptr) {
    status.hasMotionState = true;
    status.motionState = *e.currentPostRecord;
  }
  if (e.currentCutter != nullptr) {
    status.hasCutter = true;
    status.cutter = *e.currentCutter;
  }
  status.elapsed = e.simulatedTime;
  status.total = e.machiningTime;
  return status;
}
