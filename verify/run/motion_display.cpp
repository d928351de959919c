#include "verify/run/motion_display.h"

#include <algorithm>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/pick/measure_tools.h"
#include "verify/pick/picking.h"
#include "verify/run/run_control.h"
#include "verify/view/tool_colors.h"

void ShowMotionRecord(ClMotion* motion, ClTool* tool) {
  if (motion == nullptr || tool == nullptr) return;
  if (motion->attr != nullptr) ncEngine.currentPostRecord = motion->attr;
  SetToolDisplayColor(motion->next);
  if (!ncEngine.zoomPass) UpdateStatusBar(motion, tool);
}

void ForgetShownProgram() {
  ForgetMeasurements();
  SelectChosenCutColor();
  ncEngine.runFinished = 0;
  UpdateStatusBar(nullptr, nullptr);
}

NcVolumeInfo ncVolumeInfo;

void UpdateVolumeInfo() {
  // The zoom window is not the measured one.
  if (ncEngine.zoomPass) return;
  const ViewGraphicsContext* measured = ncEngine.viewList;
  if (measured == nullptr) {
    ncVolumeInfo = NcVolumeInfo{};
    return;
  }
  ncVolumeInfo.current = StockVolume(measured);
  ncVolumeInfo.removed = std::max(0.0, measured->initialStockVolume - ncVolumeInfo.current);
}
