/*
 * Turns a cutter's shape values into the insert outline that becomes the tool's profile, radius
 * and height.
 */
#include "apt/tool_profile.h"

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"

InsertShape InsertShapeOf(const ClCutter& insert) {
  return {insert.kind, insert.R, insert.inscribedCircle, insert.noseAngle, insert.mountAngle};
}

std::int16_t MakeToolProfile(const ClCutter* insert, ClTool* tool, double* referenceX, double* referenceY) {
  InsertOutline outline;
  const int built = BuildInsertOutline(InsertShapeOf(*insert), outline);
  // Returning before the tool is touched keeps its old profile when the values make no insert.
  if (built != kInsertDone) return static_cast<std::int16_t>(built);
  *referenceX = outline.referenceX;
  *referenceY = outline.referenceY;
  if (outline.chain == nullptr) return kInsertDone;
  if (tool->profile == nullptr) {
    tool->profile = NcAllocZeroed<ProfileNode>();
    if (tool->profile == nullptr) {
      // The chain has no owner yet, so it must be freed here.
      FreeProfileChain(outline.chain);
      return kInsertOutOfMemory;
    }
  }
  // The old chain is freed only now that its replacement is complete; from here the tool owns the
  // new one.
  FreeProfileChain(tool->profile->first);
  tool->profile->first = outline.chain;
  tool->radius = static_cast<float>(outline.toolRadius);
  tool->height = ncEngine.settings.CutterThick;
  return kInsertDone;
}
