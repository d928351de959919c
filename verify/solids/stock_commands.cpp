/*
 * Turns the pending dialog values into stock solids. The setters store the type, corners and
 * cylinder values in ncEngine, and the create functions read them from there, so values set later
 * reach only the next solid. Each create function checks for a refusal before it allocates, then
 * copies the values into a primitive and hands it to AppendStockNode, which builds the solid and
 * puts it in the list.
 */
#include "verify/solids/stock_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"
#include "verify/grid/floor_events.h"

namespace {

bool IsZeroExtent(float extent) { return extent > -0.0001f && extent < 0.0001f; }

void Refuse(const char* text) {
  BeepIfEnabled();
  ShowStatusText(text);
}

// Makes a node of the primitive with its solid and appends it; on failure
// the primitive is released with the node.
template <class Primitive, class Builder>
void AppendStockNode(Primitive* primitive, std::uint16_t primitiveType, Builder build,
                     StringId noMemory) {
  pslist* node = NcAllocZeroed<pslist>();
  // A primitive the caller could not allocate arrives here as null, so both failures share one log
  // text and one cleanup.
  if (primitive == nullptr || node == nullptr) {
    WriteLogText(NcText(noMemory));
    if (primitive != nullptr) NcFree(primitive);
    if (node != nullptr) NcFree(node);
    return;
  }
  node->primitive = primitive;
  node->primitiveType = primitiveType;
  node->solidType = ncEngine.currentSolidType;
  node->userMade = 1;
  node->solid = build(primitive);
  if (node->solid == nullptr) {
    FreeSolid(node);
    return;
  }
  // Only a node whose solid was built gets this far, so a failed build leaves the list as it was.
  NcAppendSolid(node);
  if (ncEngine.engineMode == kNcModeSetup) NcFloorReports().solidsChanged();
}

}  // namespace

void NcSetNextSolidType(std::uint16_t solidType) { ncEngine.currentSolidType = solidType; }

void NcSetBoxCorners(const float (&corners)[6]) { std::copy(corners, corners + 6, ncEngine.boxCorners); }

void NcSetCylinderValues(const float (&values)[7]) { std::copy(values, values + 7, ncEngine.cylinderValues); }

std::string BoxRefusal() {
  const float* c = ncEngine.boxCorners;
  static const char kAxisLetters[3] = {'X', 'Y', 'Z'};
  // The corners may come in either order: 5 and 2 differ by -3 and pass, while 2 and 2.00005 are
  // refused. The first flat axis is the one named.
  for (int axis = 0; axis < 3; ++axis)
    if (IsZeroExtent(c[3 + axis] - c[axis])) return FormatMessageText(IDS_BOX_ZERO_DIMENSION, kAxisLetters[axis]);
  return {};
}

std::string CylinderRefusal() {
  const float* v = ncEngine.cylinderValues;
  // Unlike a box extent, a negative diameter is refused as well.
  if (v[6] < 0.0001f) return NcText(IDS_CYLINDER_ZERO_DIAMETER);
  float lengthSquared = 0.0f;
  for (int i = 0; i < 3; ++i) lengthSquared += (v[3 + i] - v[i]) * (v[3 + i] - v[i]);
  // The limit is 0.0001 squared, so the axis may point in any direction and no square root is
  // needed.
  if (lengthSquared < 1e-8f) return NcText(IDS_CYLINDER_ZERO_LENGTH);
  return {};
}

void NcCreateBox() {
  if (const std::string refusal = BoxRefusal(); !refusal.empty()) {
    Refuse(refusal.c_str());
    return;
  }
  const float* c = ncEngine.boxCorners;
  BoxPrimitive* box = NcAllocZeroed<BoxPrimitive>();
  if (box != nullptr)
    for (int i = 0; i < 3; ++i) {
      box->first[i] = c[i];
      box->second[i] = c[3 + i];
    }
  AppendStockNode(box, kNcPrimBox, NcCreateBoxSolid, IDS_CREATE_BOX_NO_MEMORY);
}

void NcCreateCylinder() {
  if (const std::string refusal = CylinderRefusal(); !refusal.empty()) {
    Refuse(refusal.c_str());
    return;
  }
  const float* v = ncEngine.cylinderValues;
  CylinderPrimitive* cylinder = NcAllocZeroed<CylinderPrimitive>();
  if (cylinder != nullptr) {
    for (int i = 0; i < 3; ++i) {
      cylinder->first[i] = v[i];
      cylinder->second[i] = v[3 + i];
    }
    // The pending value is a diameter: 50 gives a radius of 25.
    cylinder->radius = v[6] * 0.5f;
  }
  AppendStockNode(cylinder, kNcPrimCylinder, NcCreateCylinderSolid, IDS_CREATE_CYLINDER_NO_MEMORY);
}
