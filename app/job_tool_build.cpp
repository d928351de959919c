#include "app/job_tool_build.h"

#include <algorithm>
#include <utility>

#include "apt/insert_outline.h"
#include "apt/tool_group.h"
#include "apt/turning_insert.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "verify/run/run_commands.h"

namespace {

constexpr float kNoFluteLength = 1.0e30f;

int SlotOfTool(const GcodeJob& job, int number) {
  for (int slot = 0; slot < std::clamp(job.toolCount, 0, kJobTools); ++slot)
    if (job.tools[slot].number == number) return slot;
  return -1;
}

void FillSlot(const ClTool& tool, JobTool& slot) {
  slot = JobTool{};
  slot.number = tool.toolId;
  if (const ClCutter* cutter = tool.cutter) {
    slot.type = cutter->kind == kClCutterApt ? kToolApt7 : kToolTurning;
    slot.shape = cutter->kind == kClCutterApt ? kShapeNone : cutter->kind;
    slot.diameter = cutter->D;
    slot.cornerRadius = cutter->R;
    slot.eLength = cutter->E;
    slot.fLength = cutter->F;
    slot.bottomAngle = cutter->A;
    slot.sideAngle = cutter->B;
    slot.height = cutter->H;
    slot.inscribedDiameter = cutter->inscribedCircle;
    slot.noseAngleOrWidth = cutter->noseAngle;
    slot.mountingAngleOrLength = cutter->mountAngle;
  }
  slot.sides = tool.sides;
  if (tool.formName != nullptr) {
    SetToolName(slot.formName, tool.formName);
    if (tool.cutter == nullptr || tool.cutter->kind == kClCutterApt) slot.type = kToolMillForm;
  }
  SetToolName(slot.holderName, tool.holderName != nullptr ? tool.holderName : "");
}

bool BuildApt7Tool(const JobTool& slot, ClTool* tool) {
  const SystemDefaults& s = ncEngine.settings;
  const float height = std::clamp(slot.height, s.toolMinLength, std::max(s.toolMinLength, s.toolMaxLength));
  const float diameter = std::max(slot.diameter, s.toolMinDia);
  const float bottomAngle = std::max(slot.bottomAngle, 0.0f);
  tool->cutter =
      NewAptCutter(diameter, slot.cornerRadius, slot.eLength, slot.fLength, bottomAngle, slot.sideAngle, height);
  if (tool->cutter == nullptr) return false;
  tool->radius = CutterGroupRadius(*tool->cutter);
  tool->height = height;
  return BuildMillingTool(tool, slot.holderName) == kAptBuildDone;
}

// The insert of a turning slot, as the cutter record holds it.
ClCutter InsertOfSlot(const JobTool& slot) {
  ClCutter insert{};
  insert.kind = slot.shape;
  insert.R = slot.cornerRadius;
  insert.inscribedCircle = slot.inscribedDiameter;
  switch (slot.shape) {
    case kShapeDiamond:
      insert.noseAngle = slot.noseAngleOrWidth;
      insert.mountAngle = slot.mountingAngleOrLength;
      break;
    case kShapeCircle:
      insert.R = slot.inscribedDiameter / 2.0f;
      break;
    case kShapeSquare:
      insert.noseAngle = 90.0f;
      insert.mountAngle = slot.mountingAngleOrLength;
      break;
    case kShapeTriangle:
      insert.mountAngle = slot.mountingAngleOrLength;
      break;
    case kShapeGroove:
      insert.inscribedCircle = 0.0f;
      insert.noseAngle = slot.noseAngleOrWidth;
      insert.mountAngle = slot.mountingAngleOrLength;
      break;
    default:
      break;
  }
  return insert;
}

bool BuildTurningTool(const JobTool& slot, ClTool* tool) {
  if (slot.shape < kShapeDiamond || slot.shape > kShapeForm) return false;
  if (slot.shape == kShapeForm && slot.formName[0] == '\0') return false;
  tool->turningInsert = 1;
  tool->cutter = NcAllocZeroed<ClCutter>();
  if (tool->cutter == nullptr) return false;
  *tool->cutter = InsertOfSlot(slot);
  double referenceX = 0.0;
  double referenceY = 0.0;
  return BuildInsertTool(tool, slot.formName, referenceX, referenceY) == kInsertDone &&
         AddInsertHolder(tool, slot.holderName, referenceX, referenceY) == kInsertDone;
}

// Moves the definition of a tool, not its place in the toolpath or its
// motions, from one record to another.
void SwapDefinitions(ClTool& a, ClTool& b) {
  std::swap(a.cutter, b.cutter);
  std::swap(a.toolSolid, b.toolSolid);
  std::swap(a.profile, b.profile);
  std::swap(a.holderProfile, b.holderProfile);
  std::swap(a.holderSolids, b.holderSolids);
  std::swap(a.radius, b.radius);
  std::swap(a.height, b.height);
  std::swap(a.holderValues, b.holderValues);
  std::swap(a.fluteLength, b.fluteLength);
  std::swap(a.sides, b.sides);
  std::swap(a.formName, b.formName);
  std::swap(a.holderName, b.holderName);
  std::swap(a.turningInsert, b.turningInsert);
  std::swap(a.toolId, b.toolId);
}

}  // namespace

ToolpathSlots FillJobFromToolpath(GcodeJob& job) {
  job.toolCount = 0;
  ToolpathSlots result;
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    if (SlotOfTool(job, tool->toolId) >= 0) continue;
    if (tool->cutter == nullptr && tool->formName == nullptr) continue;
    if (job.toolCount >= kJobTools) {
      result.toolsLeftOut = true;
      break;
    }
    FillSlot(*tool, job.tools[job.toolCount]);
    ++job.toolCount;
  }
  result.written = job.toolCount;
  return result;
}

bool BuildToolFromJobTool(JobTool& slot, ClTool* tool) {
  if (tool == nullptr) return false;
  if (slot.type == kToolApt7) return BuildApt7Tool(slot, tool);
  if (slot.type == kToolMillForm)
    return slot.formName[0] != '\0' && BuildFormMillTool(tool, slot.formName, slot.holderName) == kAptBuildDone;
  if (slot.type == kToolTurning) return BuildTurningTool(slot, tool);
  return false;
}

std::vector<int> RebuildToolpathTools(GcodeJob& job) {
  std::vector<int> failed;
  int matched = 0;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    const int index = SlotOfTool(job, tool->toolId);
    if (index < 0) continue;
    JobTool& slot = job.tools[index];
    if (slot.sides < 1) slot.sides = 12;
    ClTool* fresh = NcAllocZeroed<ClTool>();
    if (fresh == nullptr) return failed;
    fresh->toolNumber = matched++;
    fresh->sides = slot.sides;
    fresh->toolId = slot.number;
    fresh->fluteLength = kNoFluteLength;
    if (BuildToolFromJobTool(slot, fresh)) {
      NcReplaceCurrentCutter(tool->cutter, fresh->cutter);
      SwapDefinitions(*tool, *fresh);
    } else {
      failed.push_back(slot.number);
    }
    FreeToolGroup(fresh);
  }
  return failed;
}
