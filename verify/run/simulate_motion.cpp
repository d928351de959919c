#include <algorithm>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/files/wip_file.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/batch_run.h"
#include "verify/run/motion_cuts.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/rotate_table.h"
#include "verify/view/tool_colors.h"

namespace {

constexpr std::int16_t kEmptyDirtyRect[4] = {kMaxGridColumns, 0, kMaxGridRows, 0};

bool TurnsTable(const ClMotionAttr* attr) { return attr != nullptr && attr->rotaryStep != 0.0f; }

bool IsCuttable(const ClMotion* start, const ClMotion* end) {
  return start != nullptr && end != nullptr && !TurnsTable(end->attr) && end->flags == 0 && end->active &&
         (start->sameAxis || ncEngine.multiAxis);
}

// With run-time reading the motion after the last record read is not known
// yet: the driver reads more input first.
bool WaitsForInput(const ClMotion* start) {
  if (!ncEngine.runTimeRead) return false;
  return start == nullptr || (start->next == nullptr && ncEngine.currentTool->next == nullptr);
}

// A record that starts no cuttable motion: an axis change is skipped with a
// warning, a table rotation takes effect.
void PassOver(const ClMotion* start) {
  const ClMotion* end = start->next;
  if (end != nullptr && !start->sameAxis && !ncEngine.multiAxis) {
    ShowStatusText(FormatMessageText(IDS_RUN_SKIP_ORIENTATION, end->clId));
    BeepIfEnabled();
  }
  if (TurnsTable(start->attr)) RotateTable(start->attr->rotaryStep, start->attr->rotaryAxis);
}

// Moves to the next cuttable motion; false when the driver must read input.
bool FindCuttableMotion() {
  NcEngineState& e = ncEngine;
  bool drawTool = true;
  while (e.currentTool != nullptr) {
    ClMotion* start = e.currentMotion;
    if (IsCuttable(start, start != nullptr ? start->next : nullptr) || !e.running) break;
    if (WaitsForInput(start)) return false;
    if (start != nullptr) PassOver(start);
    EndOfMotion(drawTool);
    drawTool = false;
    e.newMotion = 1;
  }
  return true;
}

// The toolpath is used up.
bool FinishProgram() {
  NcEngineState& e = ncEngine;
  if (e.externalInput) return false;
  if (e.runState == kNcRunBatch) {
    ContinueBatchRun();
    return false;
  }
  StopSimulationRun();
  if (e.recording) {
    e.recording = 0;
    WritePlaybackFile();
    FreePlaybackBuffers();
  }
  e.runFinished = 1;
  UpdateStatusBar(nullptr, nullptr);
  return true;
}

void WriteWipUnder(const char* name) {
  const std::string kept = ncEngine.currentWipName;
  ncEngine.currentWipName = name;
  WriteWipFile();
  ncEngine.currentWipName = kept;
}

// The post words that take effect as the motion starts.
void ApplyPostWords(ClMotion* start, ClMotion* end) {
  NcEngineState& e = ncEngine;
  if (const ClMotionAttr* words = end->attr) {
    if (words->color != 0) {
      e.cutColorIndex = words->color - 1;
      NextToolColor(false);
    }
    if (words->wip && !e.zoomPass) WriteWipUnder(ClMotionWipName(*words));
  }
  if (const ClMotionAttr* words = start->attr) {
    if (words->image && start->active && !e.zoomPass) WriteFrameBitmaps("");
    if (TurnsTable(words)) RotateTable(words->rotaryStep, words->rotaryAxis);
  }
}

NcCutKind MotionKind(const ClTool* tool, const ClMotion* start) {
  if (tool->turningInsert) return kNcCutTurning;
  if ((!ncEngine.multiAxis || start->sameAxis) && !ncEngine.continuousTool) return kNcCutFixedAxis;
  return kNcCutMultiAxis;
}

bool RoundToolImage(NcCutKind kind) {
  if (kind == kNcCutTurning) return true;
  if (ncEngine.continuousTool) return false;
  const ClCutter* cutter = ncEngine.currentCutter;
  return kind == kNcCutFixedAxis || (cutter != nullptr && cutter->R * 2.0f == cutter->D);
}

void PrepareWindowsForCut() {
  NcEngineState& e = ncEngine;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    w->motionChangedNothing = 0;
    MakeCurrentWindow(w);
    std::copy(kEmptyDirtyRect, kEmptyDirtyRect + 4, w->dirtyRect);
    if (!e.recording || !e.toolImagePass || w->lastGridRow < w->firstGridRow) continue;
    // The recorded step must hold the whole tool image.
    for (int row = w->firstGridRow; row <= w->lastGridRow && row < static_cast<int>(w->rowFirstColumn.size());
         ++row) {
      w->dirtyRect[0] = static_cast<std::int16_t>(std::min<int>(w->dirtyRect[0], w->rowFirstColumn[row]));
      w->dirtyRect[1] = static_cast<std::int16_t>(std::max<int>(w->dirtyRect[1], w->rowLastColumn[row]));
    }
    w->dirtyRect[2] = static_cast<std::int16_t>(w->firstGridRow);
    w->dirtyRect[3] = static_cast<std::int16_t>(w->lastGridRow);
  }
}

void Cut(NcCutKind kind, ClTool* tool, ClMotion* start, ClMotion* end) {
  if (kind == kNcCutTurning)
    CutTurningMotion(tool, start, end);
  else if (kind == kNcCutMultiAxis)
    CutMultiAxisMotion(tool, start, end);
  else if (ncEngine.settings.OptmzSmallMove)
    CutFixedAxisMotionAlt(tool, start, end);
  else
    CutFixedAxisMotion(tool, start, end);
}

// Cuts the motion from the current record to the next. A split motion is
// finished by the sub-steps of the following calls.
void CutCurrentMotion() {
  NcEngineState& e = ncEngine;
  ClTool* tool = e.currentTool;
  ClMotion* start = e.currentMotion;
  ClMotion* end = start->next;
  ApplyPostWords(start, end);
  e.toolImagePass = e.continuousTool;
  const NcCutKind kind = MotionKind(tool, start);
  // A turning cut judges its rapid moves by the insert's nose.
  e.currentRapid = kind == kNcCutTurning ? end->attr != nullptr && end->attr->rapid != 0
                                            : RapidMotionCuts(tool, start, end);
  e.roundToolImage = RoundToolImage(kind);
  ShowMotionRecord(start, tool);
  PrepareWindowsForCut();
  Cut(kind, tool, start, end);
  if (e.subSteps < 0) ProcessMotionInWindows();
}

}  // namespace

bool ContinuesMultiAxisCut(const ClTool* tool, const ClMotion* record) {
  return tool != nullptr && record != nullptr && IsCuttable(record, record->next) &&
         MotionKind(tool, record) == kNcCutMultiAxis;
}

bool SimulateMotion() {
  NcEngineState& e = ncEngine;
  if (!e.running) return true;
  e.displayUpdates = !e.turbo;
  if (e.subSteps > 0) {
    SweepMotionAllWindows();
    if (e.subSteps == 0) {
      e.subSteps = -1;
      ProcessMotionInWindows();
      ContinueBatchRun();
    }
    return false;
  }
  if (!FindCuttableMotion()) return false;
  if (e.currentTool == nullptr) return FinishProgram();
  if (e.running) CutCurrentMotion();
  if (e.subSteps < 0) ContinueBatchRun();
  return false;
}
