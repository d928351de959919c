#include "verify/mill_tool_solid.h"

#include "apt/toolpath.h"
#include "verify/engine_state.h"
#include "verify/node_pools.h"
#include "verify/primitive_solids.h"
#include "verify/solids_list.h"

// A plain cylinder of the cutter's diameter and height until the revolved
// cutter silhouette is built here.
pslist* NcCreateMillToolSolid(ClCutter* cutter, double, int, pslist** shankOut, ProfileSegment**) {
  if (shankOut != nullptr) *shankOut = nullptr;
  if (cutter == nullptr || !(cutter->D > 0.0f) || !(cutter->H > 0.0f)) return nullptr;
  const CylinderPrimitive body{{0.0f, 0.0f, 0.0f}, {0.0f, cutter->H, 0.0f}, cutter->D / 2.0f};
  pslist* node = NcAllocZeroed<pslist>();
  if (node == nullptr) return nullptr;
  node->solid = NcCreateCylinderSolid(&body);
  if (node->solid == nullptr) {
    NcFree(node);
    return nullptr;
  }
  node->primitiveType = kNcPrimRevolved;
  node->solidType = kNcSolidCutting;
  return node;
}
