/*
 * Frees the toolpath as a list of tool groups, each with its motion list, solids, profiles, cutter
 * and names. FreeToolGroup never looks at the group's own link, so FreeToolpath reads it before
 * the group goes.
 */
#include "verify/free_toolpath.h"

#include "apt/profile_segment.h"
#include "apt/toolpath.h"
#include "verify/engine_state.h"
#include "verify/node_pools.h"
#include "verify/solids_list.h"

namespace {

void FreeMotions(ClMotion* motion) {
  while (motion != nullptr) {
    // The link lives in the record about to be freed, so it is read first.
    ClMotion* next = motion->next;
    if (motion->attr != nullptr) NcFree(motion->attr);
    NcFree(motion);
    motion = next;
  }
}

}  // namespace

void FreeToolGroup(ClTool* tool) {
  FreeMotions(tool->firstMotion);
  FreeSolidChain(tool->toolSolid);  // a form tool has one piece a loop
  FreeSolidChain(tool->holderSolids);
  FreeProfileNodes(tool->profile);
  FreeProfileNodes(tool->holderProfile);
  if (tool->cutter != nullptr) NcFree(tool->cutter);
  if (tool->formName != nullptr) nc_free(0, tool->formName);
  if (tool->holderName != nullptr) nc_free(0, tool->holderName);
  NcFree(tool);
}

void FreeToolpath() {
  ClTool* tool = ncEngine.toolpath;
  while (tool != nullptr) {
    ClTool* next = tool->next;
    FreeToolGroup(tool);
    tool = next;
  }
  // Clears the head, which would otherwise point at freed memory.
  ncEngine.toolpath = nullptr;
}
