#include <algorithm>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/pick/picking.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/cut_color_ramp.h"
#include "verify/view/design_compare.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/image_drags.h"
#include "verify/view/solid_tool_image.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

constexpr std::int16_t kEmptyDirtyRect[4] = {kMaxGridColumns, 0, kMaxGridRows, 0};

void FinishRecording() {
  if (!ncEngine.recording) return;
  ncEngine.recording = 0;
  WritePlaybackFile();
  FreePlaybackBuffers();
}

void FreeWindowGrid(ViewGraphicsContext* window) {
  FreeDexelGridCells(window);
  window->gridBuilt = 0;
  window->firstGridRow = window->lastGridRow = 0;
  window->flippedView = 0;
}

void StandAtFirstMotion() {
  NcEngineState& e = ncEngine;
  e.currentTool = e.toolpath;
  e.currentCutter = e.toolpath != nullptr ? e.toolpath->cutter : nullptr;
  e.currentMotion = e.toolpath != nullptr ? e.toolpath->firstMotion : nullptr;
  e.currentPostRecord = nullptr;
}

// A backward "Go to" target stands for its forward counterpart.
std::int32_t SimulationGotoTarget(std::int32_t target) {
  switch (target) {
    case kNcGotoBeginning: return kNcGotoEnd;
    case kNcGotoPreviousTool: return kNcGotoNextTool;
    case kNcGotoPreviousClPoint: return kNcGotoNextClPoint;
    case kNcGotoPreviousError: return kNcGotoNextError;
    default: return target;
  }
}

void PrepareWindowForRun(ViewGraphicsContext* window) {
  MakeCurrentWindow(window);
  std::copy(kEmptyDirtyRect, kEmptyDirtyRect + 4, window->dirtyRect);
  std::fill(window->rowFirstColumn.begin(), window->rowFirstColumn.end(), 0);
  std::fill(window->rowLastColumn.begin(), window->rowLastColumn.end(), 0);
  window->firstGridRow = window->lastGridRow = 0;
  SetImageTransform(window);
}

void ClearCutErrors() {
  NcEngineState& e = ncEngine;
  e.lastCutKind = kNcCutNone;
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind) {
    CutErrorFlag(kind) = 0;
    e.errRunCount[kind] = e.errRunFirst[kind] = e.errRunLast[kind] = 0;
  }
  ClearCutErrorCount();
  e.secondRamp = 0;
}

void ShowToolAtFirstMotion() {
  NcEngineState& e = ncEngine;
  if (e.currentMotion == nullptr) return;
  if (e.solidTool) {
    for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) ShowSolidToolAt(w, e.currentMotion);
  } else {
    DrawCutter(e.currentMotion, nullptr);
  }
  ShowMotionRecord(e.currentMotion, e.currentTool);
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) BlitWindow(w);
}

void ResetPickRects() {
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* m = tool->firstMotion; m != nullptr; m = m->next)
      for (std::uint16_t& side : m->pickRect) side = kClPickNone;
}

}  // namespace

void ResetSimulation() {
  NcEngineState& e = ncEngine;
  ShowStatusText(NcText(IDS_RUN_PREPARING_SETUP));
  SetWaitCursor(true);
  StopSimulationRun();
  ClosePlayback();
  CompareWithDesign(true);
  FinishRecording();
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) FreeWindowGrid(w);
  FreeVerdictModel();
  e.subSteps = -1;
  e.engineMode = kNcModeSetup;
  e.currentMotion = nullptr;
  e.currentPostRecord = nullptr;
  e.currentCutter = nullptr;
  e.currentTool = nullptr;
  e.markerWindow = nullptr;
  SelectChosenCutColor();
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    std::copy(w->savedViewMatrix, w->savedViewMatrix + 16, w->viewMatrix);
    w->panX = w->savedPanX;
    w->panY = w->savedPanY;
    // A tilt or a zoom of the last run's image is no part of the next run.
    ForgetImageDrags(w);
  }
  RedrawAllWindows();
  SetWaitCursor(false);
  ShowStatusText("");
}

void NcSimMode() {
  NcEngineState& e = ncEngine;
  SetWaitCursor(true);
  ClosePlayback();
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    FreeDexelGridCells(w);
    w->cells.Reset(w->gridWidth, w->gridHeight);
  }
  e.engineMode = e.multiAxis ? kNcModeMultiAxis : kNcModeSimulation;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next)
    w->renderMode = static_cast<std::int16_t>(e.zoomPass ? kViewZoomed : 0u);
  if (!e.zoomPass) ShowStatusText(NcText(IDS_RUN_CREATING_SOLID));
  BuildDexelGrids();
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    if (e.zoomPass) w->renderMode = 0;
    w->initialStockVolume = 0.0;
  }
  if (!e.zoomPass) {
    ShowStatusText(NcText(IDS_RUN_MEASURING_VOLUME));
    for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next)
      if (!StockPrimitiveVolume(w)) w->initialStockVolume = StockVolume(w);
  }
  if (!e.zoomPass) ShowStatusText("");
  SetCutColorRamp(kNcCutRamp);
  if (!e.zoomPass) SelectChosenCutColor();
  if (!e.zoomPass && e.currentTool != nullptr) e.currentTool->colorIndex = e.cutColorIndex;
  e.gotoTarget = SimulationGotoTarget(e.gotoTarget);
  StandAtFirstMotion();
  // The run prepared here has not reached the program's end, whatever the
  // last one did.
  e.runFinished = 0;
  e.simulatedTime = 0.0;
  e.tableAngleX = e.tableAngleY = e.tableAngleZ = 0.0f;
  e.tableAxis = 'y';
  e.roundToolImage = 1;
  e.subSteps = -1;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) PrepareWindowForRun(w);
  ClearCutErrors();
  ShowToolAtFirstMotion();
  if (!e.continueFlag) ResetPickRects();
  SetWaitCursor(false);
}
