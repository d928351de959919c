#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/files/wip_file.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/tool_colors.h"
#include "verify/view/view_images.h"

namespace {

// Run-time reading: a record already cut goes back to the pools. It is
// always the first record of its group.
void ReleaseRecord(ClTool* tool, ClMotion* record) {
  if (tool->firstMotion == record) tool->firstMotion = record->next;
  if (record->attr != nullptr && ncEngine.currentPostRecord == record->attr) ncEngine.currentPostRecord = nullptr;
  NcFreeMotion(record);
}

// Run-time reading: a finished tool group leaves the head of the toolpath.
// The reader's tool counter is left alone, so that later groups are
// numbered as a whole-file read numbers them.
void ReleaseToolGroup(ClTool* tool) {
  if (ncEngine.toolpath == tool) ncEngine.toolpath = tool->next;
  tool->next = nullptr;
  FreeToolGroup(tool);
}

void NextTool(ClTool* finished) {
  NcEngineState& e = ncEngine;
  ClTool* tool = finished->next;
  e.currentMotion = tool->firstMotion;
  e.currentCutter = tool->cutter;
  e.currentTool = tool;
  ShowMotionRecord(e.currentMotion, tool);
  if (e.runTimeRead) ReleaseToolGroup(finished);
  if (e.writeImageAtToolChange) WriteFrameBitmaps("");
  if (e.zoomPass) {
    UseToolColorIndex(tool);
  } else {
    if (e.changeColorWithTool) NextToolColor(true);
    tool->colorIndex = e.cutColorIndex;
  }
}

void EndProgram() {
  NcEngineState& e = ncEngine;
  if (e.displayUpdates)
    for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) {
      MakeCurrentWindow(w);
      BlitWindow(w);
    }
  if (e.runTimeRead) return;
  if (e.writeWipAtEnd) {
    const std::string kept = e.currentWipName;
    e.currentWipName = e.wipAtEndName;
    WriteWipFile();
    e.currentWipName = kept;
  }
  e.currentTool = nullptr;
  StopSimulationRun();
  ReportEndOfSimulationFile();
}

void LeaveLastRecord(ClTool* tool, ClMotion* left) {
  NcEngineState& e = ncEngine;
  if (e.runTimeRead) e.moreBuffered = 0;
  if (tool != nullptr && tool->next != nullptr) {
    if (e.runTimeRead && left != nullptr) ReleaseRecord(tool, left);
    NextTool(tool);
  } else {
    // The program ends on this record: it is the last motion made.
    ShowMotionRecord(left, tool);
    EndProgram();
  }
}

}  // namespace

void EndOfMotion(bool) {
  NcEngineState& e = ncEngine;
  ClTool* tool = e.currentTool;
  ClMotion* left = e.currentMotion;
  if (left != nullptr && left->next != nullptr) {
    e.currentMotion = left->next;
    if (e.runTimeRead) {
      ReleaseRecord(tool, left);
      e.moreBuffered = e.currentMotion->next != nullptr;
    }
  } else {
    LeaveLastRecord(tool, left);
  }
  const bool lastOfTool = e.currentMotion != nullptr && e.currentMotion->next == nullptr;
  if (e.runTarget == kNcGotoNextClPoint || (e.runTarget == kNcGotoNextTool && lastOfTool)) {
    ShowMotionRecord(e.currentMotion, e.currentTool);
    StopSimulationRun();
  }
}
