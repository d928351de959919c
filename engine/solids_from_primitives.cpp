#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

bool BuildSolidFromPrimitive(pslist* node) {
  if (node->solid != nullptr) return true;
  if (node->primitive == nullptr) {
    WriteLogText(NcText(IDS_PRIMITIVE_NULL));
    return false;
  }
  switch (node->primitiveType) {
    case kNcPrimBox:
      node->solid = NcCreateBoxSolid(static_cast<BoxPrimitive*>(node->primitive));
      break;
    case kNcPrimCylinder:
      node->solid = NcCreateCylinderSolid(static_cast<CylinderPrimitive*>(node->primitive));
      break;
    case kNcPrimProfile:
      node->solid = NcCreateProfileSolid(static_cast<ProfilePrimitive*>(node->primitive));
      break;
    case kNcPrimFaceList:
      // The faces given statement by statement are the solid itself.
      node->solid = static_cast<SolidFace*>(node->primitive);
      break;
    default:
      WriteLogText(FormatText(NcText(IDS_PRIMITIVE_UNKNOWN), node->primitiveType));
      return false;
  }
  return node->solid != nullptr;
}

bool BuildSolidsFromPrimitives() {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (!BuildSolidFromPrimitive(node)) return false;
  return true;
}
