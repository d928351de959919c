/*
 * Makes tool groups and hangs them on the toolpath. A caller takes a cutter and an id, creates the
 * group, lets a builder fill in holder, profile and solid, and appends the group only if that
 * worked; a failed group is still the caller's to free. AppendToolGroup is the step that changes
 * the shared reader state, so nothing before it touches the toolpath or uses up a tool number.
 */
#include "apt/tool_group.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/mill_tool_solid.h"
#include "engine/node_pools.h"
#include "engine/profile_segment.h"
#include "engine/solids_list.h"
#include "engine/tool_library.h"
#include "engine/toolpath.h"

namespace {

// Far longer than a real tool, so it works as no limit.
constexpr float kNoFluteLength = 1.0e30f;

}  // namespace

// Pieces A, B put before C give A, B, C. The pieces must end in null and not be linked to the tool
// yet, or the list would become a ring.
void PrependHolderSolids(ClTool* tool, pslist* pieces) {
  if (pieces == nullptr) return;
  pslist* last = pieces;
  while (last->next != nullptr) last = last->next;
  last->next = tool->holderSolids;
  tool->holderSolids = pieces;
}

std::int16_t LookUpHolder(ClTool* tool, std::string_view name) {
  tool->fluteLength = kNoFluteLength;
  if (name.empty()) return kAptBuildDone;
  tool->holderName = NcCopyText(name);
  if (tool->holderName == nullptr) return kAptBuildOutOfMemory;
  pslist* pieces = nullptr;
  float values[3] = {0.0f, 0.0f, kNoFluteLength};
  // The values start at their defaults, so a lookup that leaves them alone gives a holder with no
  // flute limit. Its outcome is not reported: the result here is kAptBuildDone either way.
  LoadHolderProfile(tool->holderName, tool->height, &pieces, values);
  tool->holderValues[0] = values[0];
  tool->holderValues[1] = values[1];
  tool->fluteLength = values[2];
  PrependHolderSolids(tool, pieces);
  return kAptBuildDone;
}

ClCutter* NewAptCutter(float D, float R, float E, float F, float A, float B, float H) {
  ClCutter* cutter = NcAllocZeroed<ClCutter>();
  if (cutter == nullptr) return nullptr;
  *cutter = ClCutter{D, D, R, E, F, A, B, H, H, 0.0f, 0.0f, 0.0f, kClCutterApt};
  return cutter;
}

ClTool* NewToolGroup(ClCutter* cutter, std::int32_t toolId) {
  ClTool* tool = NcAllocZeroed<ClTool>();
  if (tool == nullptr) return nullptr;
  tool->cutter = cutter;
  tool->toolId = toolId;
  tool->sides = aptReader.polygonSides;
  tool->active = 1;
  tool->fluteLength = kNoFluteLength;
  // Without a cutter, radius and height stay 0 until a profile sets them.
  if (cutter != nullptr) {
    tool->radius = CutterGroupRadius(*cutter);
    tool->height = cutter->H;
  }
  return tool;
}

float CutterGroupRadius(const ClCutter& cutter) {
  float radius = cutter.D / 2.0f;
  // For D = 1, B = -10 and H = 3 this gives 0.5 + 3 tan(10 degrees), about 1.03.
  if (cutter.B < 0.0f) {
    const double angle = -static_cast<double>(cutter.B) * std::numbers::pi / 180.0;
    radius += static_cast<float>(cutter.H * std::tan(angle));
  }
  return radius;
}

std::int16_t BuildMillingTool(ClTool* tool) { return BuildMillingTool(tool, aptReader.holderName); }

std::int16_t BuildMillingTool(ClTool* tool, std::string_view holderName) {
  // The holder comes first because it sets the flute length that the solid is built with.
  const std::int16_t holder = LookUpHolder(tool, holderName);
  if (holder != kAptBuildDone) return holder;
  tool->profile = NcAllocZeroed<ProfileNode>();
  if (tool->profile == nullptr) return kAptBuildOutOfMemory;
  pslist* shank = nullptr;
  tool->toolSolid =
      NcCreateMillToolSolid(tool->cutter, tool->fluteLength, tool->sides, &shank, &tool->profile->first);
  if (tool->toolSolid == nullptr) return kAptBuildNoSolid;
  PrependHolderSolids(tool, shank);
  return kAptBuildDone;
}

std::int16_t BuildFormMillTool(ClTool* tool, const char* name, std::string_view holderName) {
  tool->profile = NcAllocZeroed<ProfileNode>();
  tool->formName = NcCopyText(name);
  if (tool->profile == nullptr || tool->formName == nullptr) return kAptBuildOutOfMemory;
  pslist* splitPiece = nullptr;
  float length = 0.0f;
  float values[2] = {0.0f, 0.0f};
  // The profile is loaded before the holder, since LookUpHolder passes on the height found here.
  LoadCutterProfile(name, tool->fluteLength, &tool->toolSolid, &splitPiece, &length, values,
                    ncEngine.settings.FormToolTolr, &tool->profile->first);
  tool->radius = values[0];
  tool->height = values[1];
  if (tool->toolSolid == nullptr) {
    // Linked even on failure, so that the pieces belong to the group when the caller frees it.
    PrependHolderSolids(tool, splitPiece);
    return kAptBuildNoSolid;
  }
  const std::int16_t holder = LookUpHolder(tool, holderName);
  PrependHolderSolids(tool, splitPiece);
  return holder;
}

void AppendToolGroup(ClTool* tool) {
  AptReaderState& r = aptReader;
  tool->toolNumber = r.toolCounter++;
  if (r.lastTool == nullptr)
    ncEngine.toolpath = tool;
  else
    r.lastTool->next = tool;
  r.lastTool = tool;
  if (r.lastMotion != nullptr) r.lastMotion->next = nullptr;
  // With no last motion, the next motion starts the new group's own chain.
  r.lastMotion = nullptr;
  r.currentTool = tool;
  r.currentCutter = tool->cutter;
}

std::int32_t NextCutterToolId() {
  // The pending id is read and not cleared, so later groups get it as well.
  return aptReader.pendingToolId != 0 ? aptReader.pendingToolId : aptReader.toolCounter + 1;
}

char* NcCopyText(std::string_view text) {
  char* copy = static_cast<char*>(nc_malloc(text.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}
