/*
 * Carries out view commands by changing window or engine state and then redrawing. RefreshWindow
 * decides whether RenderWindowModes is needed and then runs the design comparison in either case.
 * The range filter and the extents work on the engine's lists, the other commands on a single
 * window.
 */
#include "verify/view/view_commands.h"

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "graphics/screen_window.h"
#include "resources/string_table.h"
#include "verify/view/design_compare.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

constexpr std::int32_t kNoUpperClId = 100000000;
constexpr std::uint32_t kOneShotFlags =
    kViewTiltedX | kViewTiltedY | kViewEnhanced | kViewZoomed | kViewLightMoved;

}  // namespace

void ReportActiveMotions() {
  NcEngineState& e = ncEngine;
  ShowStatusText("");
  // The limits used for the test are local; an unset one is stored back as -1. A range of 5 to 10
  // activates CL IDs 6 to 10, and with no lower limit IDs from 1 up pass.
  std::int32_t low = e.clRangeLow, high = e.clRangeHigh;
  if (low <= 0) {
    low = 0;
    e.clRangeLow = -1;
  }
  if (high <= 0) {
    high = kNoUpperClId;
    e.clRangeHigh = -1;
  }
  int count = 0;
  for (ClTool* tool = e.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) {
      motion->active = low < motion->clId && motion->clId <= high;
      count += motion->active;
    }
  if (e.engineMode == kNcModeSetup) RedrawAllWindows();
  if (count == 0)
    ReportMessage(NcText(IDS_NO_MOTIONS_ACTIVE));
  else
    ShowStatusText(FormatMessageText(IDS_MOTIONS_ACTIVE, count));
}

void ShowAxes(ViewGraphicsContext* window, bool on) {
  if (window == nullptr || (window->axesShown != 0) == on) return;
  SetWaitCursor(true);
  window->axesShown = on;
  SetupWindowDC(window, false);
  SetWaitCursor(false);
}

void RefreshWindow(ViewGraphicsContext* window, bool full) {
  if (window == nullptr) return;
  SetWaitCursor(true);
  const std::uint32_t flags = window->viewFlags;
  // With full set, the section flag survives rendering, so a window showing nothing but the
  // section has no mode to consume.
  if (flags != 0 && !(flags == kViewSection && full)) RenderWindowModes(window, full);
  CompareWithDesign(true);
  SetWaitCursor(false);
}

void RenderWindowModes(ViewGraphicsContext* window, bool full) {
  if (window == nullptr) return;
  // The flags are read before they are cleared, because the choices below depend on what was set
  // on entry.
  const std::uint32_t flags = window->viewFlags;
  const bool enhance = flags & kViewEnhanced;
  const bool zoomed = flags & kViewZoomed;
  if (zoomed) {
    window->zoomFactor = 1;
    window->zoomCentre[0] = window->zoomCentre[1] = 0;
  }
  std::uint32_t consumed = kOneShotFlags;
  if (!full) consumed |= kViewSection;
  // Must precede DrawStockImage, which picks turned, zoomed or section drawing from viewFlags.
  // With full false, a sectioned and tilted window loses both flags here.
  window->viewFlags &= ~consumed;
  if ((flags & consumed) == 0 && window->toolShown)
    DrawCutterInWindow(ncEngine.currentMotion, window);
  DrawStockImage(window, enhance, zoomed, true, 0, 0, 0, 0);
}

void SetWindowExtents(bool full) {
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
    // A view without a screen window falls back to its grid size even when full.
    const bool display = full && w->window != nullptr;
    w->drawingExtents[0] = display ? 1 : 0;
    w->drawingExtents[1] = display ? 1 : 0;
    w->drawingExtents[2] = display ? w->window->DisplayWidth() : w->gridWidth;
    w->drawingExtents[3] = display ? w->window->DisplayHeight() : w->gridHeight;
  }
}

void SetPickMode(ViewGraphicsContext* window, std::int16_t mode) {
  if (window != nullptr) window->pickMode = mode;
}
