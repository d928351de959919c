#include "verify/selected_solids.h"

#include "app/matrix_stack.h"
#include "verify/angle_tenths.h"
#include "verify/engine_state.h"
#include "verify/pick_selection.h"
#include "verify/solid_builder.h"
#include "verify/solids_list.h"
#include "verify/view_drawing.h"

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

}  // namespace

void SetSelectedSolidsType(std::uint16_t type) {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected) node->solidType = type;
  HighlightSelection(2);
}

void DeleteSelectedSolids() {
  // The wire frame of setup mode shows the selection: erase it first.
  if (ncEngine.engineMode == kNcModeSetup) HighlightSelection(3);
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
  RedrawAllWindows();
}

void RotateSelectedSolids(float angle, char axis, bool redraw) {
  float m[16];
  CopyMatrix(kIdentity, m);
  RotateMatrixAxis(m, NcTenthsOfDegree(angle), axis);
  ForEachSelectedSolid([&m](SolidFace* solid) { TurnSolid(solid, m); });
  if (redraw) RedrawAllWindows();
}
