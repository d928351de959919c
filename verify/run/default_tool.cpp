#include "verify/run/default_tool.h"

#include <algorithm>

#include "apt/reader_state.h"
#include "apt/tool_group.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/messages.h"
#include "engine/mill_tool_solid.h"
#include "engine/profile_segment.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "resources/string_table.h"
#include "verify/view/view_drawing.h"

namespace {

// The implicit default tool group while it is out of the toolpath.
ClTool* takenOut = nullptr;

void StandAtFirstTool() {
  NcEngineState& e = ncEngine;
  e.currentTool = e.toolpath;
  e.currentCutter = e.toolpath != nullptr ? e.toolpath->cutter : nullptr;
  e.currentMotion = e.toolpath != nullptr ? e.toolpath->firstMotion : nullptr;
}

// Builds the tool solid again from the cutter; the shank part the last
// build put at the head of the holder list is replaced.
bool RebuildToolSolid(ClTool* tool) {
  FreeSolidChain(tool->toolSolid);
  tool->toolSolid = nullptr;
  if (pslist* head = tool->holderSolids; head != nullptr && head->solidType == kNcSolidAboveFlute) {
    tool->holderSolids = head->next;
    head->next = nullptr;
    FreeSolid(head);
  }
  pslist* shank = nullptr;
  ProfileSegment** profile = tool->profile != nullptr ? &tool->profile->first : nullptr;
  tool->toolSolid = NcCreateMillToolSolid(tool->cutter, tool->fluteLength, tool->sides, &shank, profile);
  if (tool->toolSolid == nullptr) return false;
  PrependHolderSolids(tool, shank);
  return true;
}

void PutDefaultToolBack() {
  if (takenOut == nullptr) return;
  takenOut->next = ncEngine.toolpath;
  ncEngine.toolpath = takenOut;
  if (aptReader.lastTool == nullptr) aptReader.lastTool = takenOut;
  takenOut = nullptr;
  ++aptReader.toolCounter;
}

void TakeDefaultToolOut() {
  ClTool* tool = ncEngine.toolpath;
  if (tool == nullptr || takenOut != nullptr) return;
  ncEngine.toolpath = tool->next;
  tool->next = nullptr;
  if (aptReader.lastTool == tool) aptReader.lastTool = nullptr;
  if (aptReader.currentTool == tool) aptReader.currentTool = nullptr;
  takenOut = tool;
  --aptReader.toolCounter;
}

// The tool settings become the default tool's cutter.
void UseToolSettings(ClTool* tool) {
  const SystemDefaults& s = ncEngine.settings;
  ClCutter& c = *tool->cutter;
  c.D = c.D2 = s.toolDia;
  c.R = s.toolRadius;
  c.E = s.toolElength;
  c.F = s.toolFlength;
  c.A = s.toolAlpha;
  c.B = s.toolBeta;
  c.H = c.H2 = s.toolHeight;
  tool->radius = CutterGroupRadius(c);
  tool->height = c.H;
}

float WithinLengthLimits(float height) {
  const SystemDefaults& s = ncEngine.settings;
  return std::clamp(height, s.toolMinLength, std::max(s.toolMinLength, s.toolMaxLength));
}

}  // namespace

void SetDefaultTool() {
  NcEngineState& e = ncEngine;
  const bool implicitDefault = e.defaultToolMark != 0;
  if (e.defaultToolOption && !implicitDefault) {
    ReportMessage(NcText(IDS_NO_DEFAULT_TOOL_NEEDED));
    e.defaultToolOption = 0;
    return;
  }
  if (!implicitDefault) return;
  if (e.defaultToolOption) {
    PutDefaultToolBack();
    ClTool* tool = e.toolpath;
    if (tool == nullptr || tool->cutter == nullptr) return;
    UseToolSettings(tool);
    RebuildToolSolid(tool);
  } else {
    TakeDefaultToolOut();
  }
  StandAtFirstTool();
  RedrawAllWindows();
}

void RebuildDefaultTool() {
  const SystemDefaults& s = ncEngine.settings;
  bool changed = false;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    ClCutter* c = tool->cutter;
    if (c == nullptr || c->kind != kClCutterApt) continue;
    const float height = WithinLengthLimits(c->H2);
    float diameter = c->D2;
    if (diameter < s.toolMinDia) {
      diameter = s.toolMinDia;
      c->E = c->F = 0.0f;
    }
    const bool resized = height != c->H || diameter != c->D;
    c->H = height;
    c->D = diameter;
    tool->height = height;
    tool->radius = diameter * 0.5f;
    if (!resized) continue;
    if (!RebuildToolSolid(tool)) return;
    changed = true;
  }
  if (takenOut != nullptr && takenOut->cutter != nullptr) {
    ClCutter* c = takenOut->cutter;
    c->H = takenOut->height = WithinLengthLimits(c->H);
    c->D = std::max(c->D, s.toolMinDia);
  }
  if (changed) RedrawAllWindows();
}

void FreeTakenOutDefaultTool() {
  if (takenOut != nullptr) FreeToolGroup(takenOut);
  takenOut = nullptr;
}
