#include <algorithm>
#include <ctime>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/run/batch_run.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/solid_tool_image.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_images.h"

namespace {

constexpr std::int16_t kEmptySavedRect[4] = {kMaxGridColumns, 0, kMaxGridColumns, 0};

void LogTimeLine(unsigned id) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Dates carry four-digit years.
  WriteLogText(FormatMessageText(id, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                                 local.tm_hour, local.tm_min, local.tm_sec));
}

// Re-renders the square under the pick marker, which then is gone.
void EraseMarker() {
  NcEngineState& e = ncEngine;
  ViewGraphicsContext* marked = e.markerWindow;
  if (marked == nullptr) return;
  e.markerWindow = nullptr;
  bool listed = false;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) listed = listed || w == marked;
  if (!listed) return;
  const int radius = e.settings.MarkerRadius;
  const int row = marked->gridHeight - e.markerY;
  DrawStockImage(marked, false, false, false, e.markerX - radius, e.markerX + radius, row + radius,
                 row - radius);
}

void ShowToolAtCurrentMotion() {
  NcEngineState& e = ncEngine;
  if (e.toolImagePass || e.currentMotion == nullptr || e.currentTool == nullptr) return;
  if (!e.solidTool) {
    DrawCutter(e.currentMotion, nullptr);
    return;
  }
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) ShowSolidToolAt(w, e.currentMotion);
}

}  // namespace

void LogSimulationStart() { LogTimeLine(IDS_RUN_START_TIME); }

void LogSimulationEnd() { LogTimeLine(IDS_RUN_END_TIME); }

void StartSimulationRun() {
  NcEngineState& e = ncEngine;
  e.displayUpdates = !e.turbo;
  e.runFinished = 0;
  if (e.running) return;
  if (!e.zoomPass) LogSimulationStart();
  EraseMarker();
  e.runTarget = e.gotoTarget;
  e.running = 1;
  if (e.runState == kNcRunBatchPrepared) {
    e.runState = kNcRunBatch;
    e.runTarget = kNcGotoEnd;
  }
  e.newMotion = 1;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    std::copy(kEmptySavedRect, kEmptySavedRect + 4, w->savedDirtyRect);
    w->rowCounter = 0;
  }
  if (e.runTimeRead) e.moreBuffered = 0;
}

void StopSimulationRun() {
  NcEngineState& e = ncEngine;
  e.displayUpdates = 1;
  if (!e.running) return;
  if (!e.zoomPass) LogSimulationEnd();
  // A batch run goes on with its next program.
  if (e.runState == kNcRunBatch) return;
  ShowToolAtCurrentMotion();
  e.running = 0;
  if (e.turbo) {
    for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next)
      DrawStockImage(w, false, false, true, 0, 0, 0, 0);
    e.turbo = 0;
  }
  if (e.runTimeRead) e.moreBuffered = 1;
  UpdateVolumeInfo();
}

void ContinueBatchRun() {
  if (ncEngine.currentTool == nullptr && ncEngine.runState == kNcRunBatch) RunNextBatchEntry();
}
