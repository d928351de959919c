/*
 * Releases tool groups and their motions, singly or as the whole toolpath. One helper empties a
 * group of all it owns, and the public functions differ in whether they also unlink or release the
 * record. Records are unlinked through the address of the pointer that leads to them, so the head
 * of a list needs no special case.
 */
#include "engine/free_toolpath.h"

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/profile_segment.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"

namespace {

void FreeMotions(ClMotion* motion) {
  while (motion != nullptr) {
    ClMotion* next = motion->next;
    NcFreeMotion(motion);
    motion = next;
  }
}

// Releases what the group owns and leaves it empty.
void FreeToolGroupContents(ClTool* tool) {
  FreeMotions(tool->firstMotion);
  FreeSolidChain(tool->toolSolid);  // a form tool has one piece a loop
  FreeSolidChain(tool->holderSolids);
  FreeProfileNodes(tool->profile);
  FreeProfileNodes(tool->holderProfile);
  if (tool->cutter != nullptr) NcFree(tool->cutter);
  if (tool->formName != nullptr) nc_free(0, tool->formName);
  if (tool->holderName != nullptr) nc_free(0, tool->holderName);
  // Clearing the pointers lets a group that is not on the list live on empty, and a later release
  // of it finds nothing to release twice.
  tool->firstMotion = nullptr;
  tool->toolSolid = tool->holderSolids = nullptr;
  tool->profile = tool->holderProfile = nullptr;
  tool->cutter = nullptr;
  tool->formName = tool->holderName = nullptr;
}

}  // namespace

void FreeToolGroup(ClTool* tool) {
  FreeToolGroupContents(tool);
  NcFree(tool);
}

void FreeRunData(ClTool* tool) {
  if (tool == nullptr) return;
  FreeToolGroupContents(tool);
  for (ClTool** link = &ncEngine.toolpath; *link != nullptr; link = &(*link)->next)
    if (*link == tool) {
      *link = tool->next;
      NcFree(tool);
      return;
    }
}

void FreeMotionRecord(ClMotion* motion, ClTool* tool) {
  if (motion == nullptr || tool == nullptr) return;
  for (ClMotion** link = &tool->firstMotion; *link != nullptr; link = &(*link)->next)
    if (*link == motion) {
      *link = motion->next;
      // Without this cut FreeMotions would follow the link and release all later motions of the
      // group, which are still in use.
      motion->next = nullptr;
      FreeMotions(motion);
      return;
    }
}

void FreeToolpath() {
  ClTool* tool = ncEngine.toolpath;
  while (tool != nullptr) {
    ClTool* next = tool->next;
    FreeToolGroup(tool);
    tool = next;
  }
  ncEngine.toolpath = nullptr;
  // The turning decision belongs to the program whose toolpath has just gone, so the next program
  // must decide afresh.
  ncEngine.turningSetup = kNcTurningUndecided;
}
