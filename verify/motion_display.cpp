#include "verify/motion_display.h"

#include "apt/toolpath.h"
#include "verify/engine_state.h"
#include "verify/host_services.h"
#include "verify/run_control.h"

void ShowMotionRecord(ClMotion* motion, ClTool* tool) {
  if (motion == nullptr || tool == nullptr) return;
  if (motion->attr != nullptr) ncEngine.currentPostRecord = motion->attr;
  SetToolDisplayColor(motion->next);
  if (!ncEngine.zoomPass) UpdateStatusBar(motion, tool);
}

// No volume is measured yet.
void UpdateVolumeInfo() {}
