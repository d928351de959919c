// The main frame's inspection commands: taking every motion of the
// toolpath into use again.
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "verify/view/view_drawing.h"

void NcMainFrame::RouteInspectionCommands() {
  Commands().Add(kCmdUseAllCl, [this] { OnUseAllCL(); });
}

void NcMainFrame::OnUseAllCL() {
  ncEngine.clRangeLow = ncEngine.clRangeHigh = -1;
  WaitCursorScope(false);
  ShowStatusText("");
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motion->active = 1;
  if (ncEngine.engineMode == kNcModeSetup) RedrawAllWindows();
}
