#include "verify/solids/selected_solids.h"

#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "foundation/angle_tenths.h"
#include "graphics/matrix_stack.h"
#include "verify/grid/floor_events.h"

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void CopyMatrix(const float from[16], float to[16]) {
  for (int i = 0; i < 16; ++i) to[i] = from[i];
}

// v := v turned by the 3 x 3 part of m (points as row vectors).
void Turn(const float m[16], float v[3]) {
  const float x = v[0], y = v[1], z = v[2];
  for (int i = 0; i < 3; ++i) v[i] = x * m[i] + y * m[4 + i] + z * m[8 + i];
}

template <class Visit>
void ForEachSelectedSolid(Visit visit) {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected && node->solid != nullptr) visit(node->solid);
}

void MoveSolid(SolidFace* solid, const float offset[3]) {
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [offset](SolidEdgeUse* use) {
      for (int i = 0; i < 3; ++i) use->vertex->point[i] += offset[i];
    });
}

void TurnSolid(SolidFace* solid, const float m[16]) {
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    Turn(m, face->normal);
    ForEachEdgeUse(face, [m](SolidEdgeUse* use) {
      Turn(m, use->vertex->point);
      Turn(m, use->vertex->normal);
    });
  }
}

// The table turn recorded with a motion, or none.
const ClMotionAttr* TableTurn(const ClMotion* motion) {
  const ClMotionAttr* attr = motion->attr;
  return attr != nullptr && attr->rotaryStep != 0.0f ? attr : nullptr;
}

template <class Visit>
void ForEachMotion(Visit visit) {
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next)
      visit(motion);
}

// Each motion moves by the entered offset expressed in the table frame
// accumulated up to it.
void TranslateToolpath(const float offset[3]) {
  float table[16];
  CopyMatrix(kIdentity, table);
  float step[3] = {offset[0], offset[1], offset[2]};
  ForEachMotion([&](ClMotion* motion) {
    if (const ClMotionAttr* turn = TableTurn(motion)) {
      RotateMatrixAxis(table, NcTenthsOfDegree(turn->rotaryStep), turn->rotaryAxis);
      for (int i = 0; i < 3; ++i) step[i] = offset[i];
      Turn(table, step);
    }
    for (int i = 0; i < 3; ++i) motion->tip[i] += step[i];
  });
}

int AxisIndex(char axis) { return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1; }

// Each motion turns by the entered rotation seen from the table frame in
// force at it: the accumulated table turn is undone, the rotation applied
// and the table turn made again.
void RotateToolpath(const float rotation[16], std::int16_t tenths, char axis) {
  float m[16];
  CopyMatrix(rotation, m);
  double accumulated[3] = {0, 0, 0};  // tenths of a degree about x, y, z
  ForEachMotion([&](ClMotion* motion) {
    const ClMotionAttr* turn = TableTurn(motion);
    const int index = turn != nullptr ? AxisIndex(turn->rotaryAxis) : -1;
    if (index >= 0) {
      accumulated[index] += turn->rotaryStep * 10.0;
      const std::int16_t table = NcWholeTenths(accumulated[index]);
      CopyMatrix(kIdentity, m);
      RotateMatrixAxis(m, table, turn->rotaryAxis);
      RotateMatrixAxis(m, tenths, axis);
      RotateMatrixAxis(m, static_cast<std::int16_t>(-table), turn->rotaryAxis);
    }
    Turn(m, motion->tip);
    Turn(m, motion->axis);
  });
}

}  // namespace

void SetSelectedSolidsType(std::uint16_t type) {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected) node->solidType = type;
  NcFloorReports().selectionChanged(2);
}

void DeleteSelectedSolids() {
  // The wire frame of setup mode shows the selection: erase it first.
  if (ncEngine.engineMode == kNcModeSetup) NcFloorReports().selectionChanged(3);
  pslist** link = &ncEngine.solids;
  while (pslist* node = *link) {
    if (node->selected) {
      *link = node->next;
      FreeSolid(node);
    } else {
      link = &node->next;
    }
  }
}

void TranslateSelectedSolids(float dx, float dy, float dz) {
  const float offset[3] = {dx, dy, dz};
  ForEachSelectedSolid([&offset](SolidFace* solid) { MoveSolid(solid, offset); });
  if (ncEngine.toolpathSelected) TranslateToolpath(offset);
  NcFloorReports().solidsChanged();
}

void RotateSelectedSolids(float angle, char axis, bool redraw) {
  const std::int16_t tenths = NcTenthsOfDegree(angle);
  float m[16];
  CopyMatrix(kIdentity, m);
  RotateMatrixAxis(m, tenths, axis);
  ForEachSelectedSolid([&m](SolidFace* solid) { TurnSolid(solid, m); });
  if (ncEngine.toolpathSelected) RotateToolpath(m, tenths, axis);
  if (redraw) NcFloorReports().solidsChanged();
}
