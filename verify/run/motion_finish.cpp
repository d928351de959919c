#include <algorithm>

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/solid_tool_image.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kRectMargin = 2;

struct CellRect {
  int minColumn, maxColumn, minRow, maxRow;
};

void ShowToolAtEnd(ClMotion* end) {
  NcEngineState& e = ncEngine;
  if (e.toolImagePass || !e.displayUpdates) return;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    if (!w->toolShown || w->motionChangedNothing) continue;
    MakeCurrentWindow(w);
    if (e.solidTool)
      ShowSolidToolAt(w, end);
    else
      DrawCutter(end, w);
  }
}

void ReportRaisedErrors(const ClMotion* start, const ClMotion* end) {
  if (ncEngine.zoomPass || start == nullptr) return;
  ReportMotionErrors(start, end);
}

bool AnyErrorRaised() {
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind)
    if (CutErrorFlag(kind)) return true;
  return false;
}

// The screen rectangle of the motion in a view: the cells it changed,
// widened by 2 where the view allows.
CellRect MotionRect(const ViewGraphicsContext* w) {
  const std::int16_t* d = w->dirtyRect;
  const int right = w->gridWidth - 1, top = w->gridHeight - 1;
  if (ncEngine.lastCutKind == kNcCutMultiAxis) {
    const std::int16_t* s = w->savedDirtyRect;
    CellRect r{std::min(d[0], s[0]) - kRectMargin, std::max(d[1], s[1]) + kRectMargin,
               std::min(d[2], s[2]) - kRectMargin, std::max(d[3], s[3]) + kRectMargin};
    return {std::max(r.minColumn, 0), std::min(r.maxColumn, right), std::max(r.minRow, 0),
            std::min(r.maxRow, top)};
  }
  const auto lower = [](int v) { return v - kRectMargin < 0 ? v : v - kRectMargin; };
  const auto upper = [](int v, int edge) { return v + kRectMargin > edge ? v : v + kRectMargin; };
  return {lower(d[0]), upper(d[1], right), lower(d[2]), upper(d[3], top)};
}

void StorePickRect(ClMotion* end, const CellRect& r) {
  if (r.maxColumn < r.minColumn || r.maxRow < r.minRow) return;
  end->pickRect[0] = static_cast<std::uint16_t>(r.minColumn);
  end->pickRect[1] = static_cast<std::uint16_t>(r.minRow);
  end->pickRect[2] = static_cast<std::uint16_t>(r.maxColumn);
  end->pickRect[3] = static_cast<std::uint16_t>(r.maxRow);
}

void CopyMotionToScreen(ClMotion* end) {
  NcEngineState& e = ncEngine;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
    if (e.displayUpdates) {
      MakeCurrentWindow(w);
      w->motionChangedNothing = 0;
    }
    const CellRect r = MotionRect(w);
    if (w->pickRectangle && !e.zoomPass && end != nullptr) StorePickRect(end, r);
    if (e.displayUpdates) BlitWindowRect(w, r.minColumn, r.maxColumn, r.minRow, r.maxRow);
  }
}

void StopRun() {
  ShowMotionRecord(ncEngine.currentMotion, ncEngine.currentTool);
  StopSimulationRun();
}

}  // namespace

void ProcessMotionInWindows() {
  NcEngineState& e = ncEngine;
  ClMotion* start = e.currentMotion;
  ClMotion* end = start != nullptr ? start->next : nullptr;
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next)
    if (w->motionChangedNothing) std::copy(w->savedDirtyRect, w->savedDirtyRect + 4, w->dirtyRect);
  if (e.displayUpdates && !e.toolImagePass) ShadeChangedRects();
  ShowToolAtEnd(end);
  ReportRaisedErrors(start, end);
  if (end != nullptr) e.simulatedTime += end->time;
  CopyMotionToScreen(end);
  if (e.recording) WritePlaybackStep(false);
  e.newMotion = 0;
  EndOfMotion(false);
  if (AnyErrorRaised() && e.runTarget == kNcGotoNextError) StopRun();
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind) CutErrorFlag(kind) = 0;
  const ClMotion* now = e.currentTool != nullptr ? e.currentMotion : nullptr;
  if (now != nullptr && now->attr != nullptr && now->attr->breakMark) StopRun();
}
