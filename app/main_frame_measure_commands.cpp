// The main frame's inspection commands: taking every motion of the
// toolpath into use again, and the Measure window.
#include "app/dialogs/measure_sheet.h"
#include "app/command_rules.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "verify/pick/measure_tools.h"
#include "verify/run/run_commands.h"
#include "verify/view/view_drawing.h"

void NcMainFrame::RouteInspectionCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdUseAllCl, [this] { OnUseAllCL(); });
  commands.Add(kCmdMeasure, [this] { OnMeasure(); }, [this](CommandUi& ui) {
    EnableInSimulationAtRest(ui);
    ui.SetCheck(measureFrame_ != nullptr && measureFrame_->IsVisible() ? 1 : 0);
  });
}

void NcMainFrame::OnUseAllCL() {
  NcSetClRange(-1, -1);
  WaitCursorScope(false);
  ShowStatusText("");
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motion->active = 1;
  if (ncEngine.engineMode == kNcModeSetup) RedrawAllWindows();
}

// The first time the window is made; then it is shown, with the radius
// plane back at X Y, or hidden.
void NcMainFrame::OnMeasure() {
  if (measureFrame_ == nullptr) {
    auto frame = std::make_unique<MeasureMiniFrame>();
    if (!frame->Create(*this)) return;
    measureFrame_ = std::move(frame);
    measureFrame_->Show(false);
  }
  if (measureFrame_->IsVisible()) {
    measureFrame_->Show(false);
    return;
  }
  ncMeasure.plane = kNcPlaneXY;
  measureFrame_->Sheet().Refresh();
  measureFrame_->Show(true);
}

void NcMainFrame::RefreshMeasureSheet() {
  if (measureFrame_ != nullptr && measureFrame_->IsVisible()) measureFrame_->Sheet().Refresh();
}
