/*
 * Runs a nested simulation of selected motions in a separate window while the main run's state
 * waits in a single saved copy. A finished box drag marks the overlapping motions active, then
 * preparation saves the state, swaps the view list and places the zoom window. The run steps
 * motions until the simulation ends or continueFlag drops, and restoring undoes the swap. The
 * zoomPass and stateSaved flags guard this order: restoring does nothing unless both are set.
 */
#include "verify/run/accurate_zoom.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/run/run_control.h"
#include "verify/view/cut_color_ramp.h"
#include "verify/view/rubber_band.h"
#include "verify/view/tool_colors.h"
#include "verify/view/view_images.h"

namespace {

// What the zoom run changes and the main views get back.
struct DisplayState {
  // SaveDisplayState fills this structure by position, so a field added or moved here must be
  // added or moved in its initializer too.
  std::uint8_t turbo, running, toolImagePass, newMotion, runTimeRead, displayUpdates, runFinished;
  std::uint8_t solidTool, secondRamp, roundToolImage;
  // The zoom run writes no playback, WIP or frame images of its own.
  std::uint8_t recording, writeWipAtEnd, writeImageAtToolChange, writeImageAtError;
  // These pointers are borrowed: the views, tools and motions must outlive the zoom run.
  ViewGraphicsContext* viewList;
  ViewGraphicsContext* currentWindow;
  ClTool* currentTool;
  ClMotion* currentMotion;
  ClCutter* currentCutter;
  ClMotionAttr* currentPostRecord;
  std::int32_t cutColorIndex, gotoTarget, runTarget, subSteps, lastCutKind;
  double simulatedTime;
  float tableAngles[3];
  char tableAxis;
};

DisplayState saved{};
// True from the save until the restore; it keeps a repeated preparation from saving the zoom's own
// state over the main one.
bool stateSaved = false;

// The main view that keeps the motions' changed cells, else the first.
ViewGraphicsContext* SourceWindow(ViewGraphicsContext* mainList) {
  for (ViewGraphicsContext* w = mainList; w != nullptr; w = w->next)
    if (w->pickRectangle) return w;
  return mainList;
}

// The active flags live in the toolpath and not in the saved state, so restoring the display does
// not reset them.
void SetAllMotionsActive() {
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motion->active = 1;
}

// The pick rectangle is ordered min column, min row, max column, max row. Touching edges count:
// columns 10 to 20 overlap a box from 20 to 40.
bool Overlaps(const ClMotion* motion, int left, int right, int bottom, int top) {
  const std::uint16_t* r = motion->pickRect;
  if (r[0] == kClPickNone) return false;
  return r[0] <= right && r[2] >= left && r[1] <= top && r[3] >= bottom;
}

// The zoom window takes the source's view, scaled so that the box fills
// it and centred on the box.
void PlaceZoomWindow(ViewGraphicsContext* zoom, const ViewGraphicsContext* source, int left, int right,
                     int bottom, int top) {
  std::copy(source->viewMatrix, source->viewMatrix + 16, zoom->viewMatrix);
  const float sw = static_cast<float>(source->gridWidth), sh = static_cast<float>(source->gridHeight);
  // The smaller ratio keeps the whole box visible. In an 800 by 600 source, a box from 200 to 400
  // and 150 to 300 gives s1 = 4; a 400 by 300 zoom window gives s2 = 0.5, so f = 2. The box must
  // have width and height, as both are divisors.
  const float s1 = std::min(sw / static_cast<float>(right - left), sh / static_cast<float>(top - bottom));
  const float s2 = std::min(zoom->gridWidth / sw, zoom->gridHeight / sh);
  const float f = s1 * s2;
  zoom->viewScale = source->viewScale * f;
  // Moves the box's centre to the middle of the window: in the same example, with a source pan of
  // 0, panX is (300 - 400) * 2 = -200.
  zoom->panX = ((left + right) * 0.5f - sw * 0.5f + source->panX) * f;
  zoom->panY = ((bottom + top) * 0.5f - sh * 0.5f + source->panY) * f;
  zoom->savedPanX = zoom->panX;
  zoom->savedPanY = zoom->panY;
  // The window is made current before the viewport and projection are set, so that they apply to
  // it. One unit is one pixel, and the huge depth range avoids clipping by depth.
  MakeCurrentWindow(zoom);
  Viewport(0, zoom->gridWidth - 1, 0, zoom->gridHeight - 1);
  SetOrtho(0.0f, static_cast<float>(zoom->gridWidth), 0.0f, static_cast<float>(zoom->gridHeight), -1e30f,
           1e30f);
}

}  // namespace

void LogTimeStampedText(std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A string_view need not end in a null character, which c_str() guarantees for the formatter.
  const std::string copy(text);
  WriteLogText(FormatMessageText(IDS_TIME_STAMPED_TEXT, copy.c_str(), local.tm_mon + 1, local.tm_mday,
                                 local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec));
}

void SaveDisplayState() {
  if (stateSaved) return;
  const NcEngineState& e = ncEngine;
  saved = DisplayState{e.turbo, e.running, e.toolImagePass, e.newMotion, e.runTimeRead, e.displayUpdates,
                       e.runFinished, e.solidTool, e.secondRamp, e.roundToolImage, e.recording,
                       e.writeWipAtEnd, e.writeImageAtToolChange, e.writeImageAtError, e.viewList,
                       CurrentGraphicsContext, e.currentTool, e.currentMotion, e.currentCutter,
                       e.currentPostRecord, e.cutColorIndex, e.gotoTarget, e.runTarget, e.subSteps,
                       e.lastCutKind, e.simulatedTime, {e.tableAngleX, e.tableAngleY, e.tableAngleZ},
                       e.tableAxis};
  stateSaved = true;
  // The zoom builds and cuts a model of its own: the run's goes on from
  // where it stands once the zoom is over.
  SetVerdictModelAside();
}

void RestoreDisplayState() {
  NcEngineState& e = ncEngine;
  // RecomputeZoomViews sets zoomPass before it can fail, so its own failure path gets past this
  // test.
  if (!e.zoomPass || !stateSaved) return;
  e.turbo = saved.turbo;
  e.running = saved.running;
  e.toolImagePass = saved.toolImagePass;
  e.newMotion = saved.newMotion;
  e.runTimeRead = saved.runTimeRead;
  e.displayUpdates = saved.displayUpdates;
  e.runFinished = saved.runFinished;
  e.solidTool = saved.solidTool;
  e.roundToolImage = saved.roundToolImage;
  e.recording = saved.recording;
  e.writeWipAtEnd = saved.writeWipAtEnd;
  e.writeImageAtToolChange = saved.writeImageAtToolChange;
  e.writeImageAtError = saved.writeImageAtError;
  e.viewList = saved.viewList;
  e.currentTool = saved.currentTool;
  e.currentMotion = saved.currentMotion;
  e.currentCutter = saved.currentCutter;
  e.currentPostRecord = saved.currentPostRecord;
  e.gotoTarget = saved.gotoTarget;
  e.runTarget = saved.runTarget;
  e.subSteps = saved.subSteps;
  e.lastCutKind = saved.lastCutKind;
  e.simulatedTime = saved.simulatedTime;
  e.tableAngleX = saved.tableAngles[0];
  e.tableAngleY = saved.tableAngles[1];
  e.tableAngleZ = saved.tableAngles[2];
  e.tableAxis = saved.tableAxis;
  e.zoomPass = 0;
  stateSaved = false;
  BringBackVerdictModel();
  // The comparison needs the zoom's value, so secondRamp is overwritten only afterwards.
  if (e.secondRamp != saved.secondRamp) SetCutColorRamp(saved.secondRamp ? kNcRapidRamp : kNcCutRamp);
  e.secondRamp = saved.secondRamp;
  SetCutColorIndex(saved.cutColorIndex);
  if (saved.currentWindow != nullptr) MakeCurrentWindow(saved.currentWindow);
}

int SelectZoomMotions(ViewGraphicsContext* window, int left, int right, int bottom, int top) {
  // Mirrors the box for a flipped view: 10 to 30 in a width of 100 becomes 70 to 90. The new left
  // is held back because the old one is still needed for right.
  if (window != nullptr && window->flippedView) {
    const int mirroredLeft = window->gridWidth - right;
    right = window->gridWidth - left;
    left = mirroredLeft;
  }
  if (ncEngine.toolpath == nullptr) return 0;
  int count = 0;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) {
      // Every motion is assigned, so an earlier selection is replaced and not added to.
      motion->active = Overlaps(motion, left, right, bottom, top);
      count += motion->active;
    }
  if (count == 0) SetAllMotionsActive();
  return count;
}

bool RecomputeZoomViews(int left, int right, int bottom, int top) {
  NcEngineState& e = ncEngine;
  // With a state already saved, the engine's list may be the zoom's own, so the source is looked
  // up in the saved main list.
  ViewGraphicsContext* source = SourceWindow(stateSaved ? saved.viewList : e.viewList);
  if (source == nullptr) return false;
  SaveDisplayState();
  e.zoomPass = 1;
  e.running = 0;
  e.recording = e.writeWipAtEnd = e.writeImageAtToolChange = e.writeImageAtError = 0;
  ViewGraphicsContext* zoom = NcHost().NcPrepareZoomView();
  if (zoom == nullptr) {
    RestoreDisplayState();
    return false;
  }
  // The zoom list holds this one window, so loops over the view list during the zoom stay away
  // from the main views.
  zoom->next = nullptr;
  e.zoomList = zoom;
  e.viewList = e.zoomList;
  SetupWindowDC(zoom, true);
  // The main run's position is cleared so that the zoom does not continue from it; the restore
  // brings these pointers back.
  e.currentTool = nullptr;
  e.currentMotion = nullptr;
  e.currentCutter = nullptr;
  e.currentPostRecord = nullptr;
  e.turbo = 1;
  e.gotoTarget = kNcGotoEnd;
  e.subSteps = -1;
  e.secondRamp = 0;
  PlaceZoomWindow(zoom, source, left, right, bottom, top);
  return true;
}

bool PrepareZoomRun(int left, int right, int bottom, int top) {
  LogTimeStampedText(NcText(IDS_ZOOM_VIEW_START));
  const bool made = RecomputeZoomViews(left, right, bottom, top);
  // Logged before the result is tested, so a failed preparation also gets its end line.
  LogTimeStampedText(NcText(IDS_ZOOM_VIEW_END));
  if (!made) return false;
  LogTimeStampedText(NcText(IDS_ZOOM_SIM_MODE_START));
  NcSimMode();
  LogTimeStampedText(NcText(IDS_ZOOM_SIM_MODE_END));
  // Set again so that turbo holds whatever NcSimMode leaves in it.
  ncEngine.turbo = 1;
  return true;
}

void RunZoomSimulation() {
  NcEngineState& e = ncEngine;
  if (!e.zoomPass) return;
  ShowStatusText(NcText(IDS_ZOOM_RUNNING));
  SetWaitCursor(true);
  StartSimulationRun();
  UseToolColorIndex(e.currentTool);
  while (!SimulateMotion() && e.continueFlag) NcHost().PumpMessagesDuringZoom();
  // Must come before the restore, while the view list still names the zoom window.
  for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) BlitWindow(w);
  SetAllMotionsActive();
  RestoreDisplayState();
  SetWaitCursor(false);
}

void SelectZoomPath(ViewGraphicsContext* window, int x, int y, int action) {
  NcEngineState& e = ncEngine;
  // continueFlag is set for the whole zoom, so mouse events arriving through the message pump
  // cannot start a second one.
  if (window == nullptr || e.continueFlag) return;
  NcPixelBox box;
  if (!TrackMotionRubberBand(window, x, y, action, &box)) return;
  WaitCursorScope(false);
  if (!BoxLargeEnough(box)) {
    ReportMessage(NcText(IDS_BOX_TOO_SMALL));
    return;
  }
  LogTimeStampedText(NcText(IDS_ZOOM_SELECTION_START));
  if (SelectZoomMotions(window, box.left, box.right, box.bottom, box.top) == 0) {
    ReportMessage(NcText(IDS_ZOOM_SELECTION_INVALID));
    return;
  }
  SetWaitCursor(true);
  // Set before the run because its loop stops as soon as this flag is 0; it is cleared below even
  // when the preparation fails.
  e.continueFlag = 1;
  if (PrepareZoomRun(box.left, box.right, box.bottom, box.top)) RunZoomSimulation();
  e.continueFlag = 0;
  SetWaitCursor(false);
}
