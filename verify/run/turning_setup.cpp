#include "verify/run/turning_setup.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"

namespace {

constexpr float kInPlane = 0.0001f;

// Decides from the turning tools' motions read so far: any depth out of
// the XY plane keeps the program as written; all in it with some y off the
// axis moves it. Undecided while neither shows, so that reading the
// program in pieces during the run decides as reading it whole does.
std::int32_t DecideTurningSetup() {
  bool allZ = true, allY = true;
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    if (!tool->turningInsert) continue;
    for (const ClMotion* m = tool->firstMotion; m != nullptr; m = m->next) {
      allZ = allZ && std::fabs(m->tip[2]) <= kInPlane;
      allY = allY && std::fabs(m->tip[1]) <= kInPlane;
    }
  }
  if (!allZ) return kNcTurningAsWritten;
  return allY ? kNcTurningUndecided : kNcTurningFromXy;
}

void Cycle(float v[3]) {
  const float x = v[0];
  v[0] = v[1];
  v[1] = v[2];
  v[2] = x;
}

// (x, y, z) -> (y, z, x) for the solids, their vertex normals included so
// that they shade as they did.
void CycleSolids() {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    for (SolidFace* face = node->solid; face != nullptr; face = face->next) {
      Cycle(face->normal);
      ForEachEdgeUse(face, [](SolidEdgeUse* use) {
        Cycle(use->vertex->point);
        Cycle(use->vertex->normal);
      });
    }
}

void MoveIntoTurningPlane(const ClTool* tool, ClMotion* m) {
  const float x = m->tip[0], y = m->tip[1];
  m->tip[0] = y;
  m->tip[1] = 0.0f;
  m->tip[2] = x;
  if (tool->turningInsert) {
    m->axis[0] = 0.0f;
    m->axis[1] = 1.0f;
    m->axis[2] = 0.0f;
  }
  m->inTurningPlane = 1;
}

}  // namespace

void AlignTurningSetup() {
  NcEngineState& e = ncEngine;
  if (e.turningSetup == kNcTurningUndecided) {
    e.turningSetup = DecideTurningSetup();
    if (e.turningSetup == kNcTurningFromXy) CycleSolids();
  }
  if (e.turningSetup != kNcTurningFromXy) return;
  for (ClTool* tool = e.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* m = tool->firstMotion; m != nullptr; m = m->next)
      if (!m->inTurningPlane) MoveIntoTurningPlane(tool, m);
}
