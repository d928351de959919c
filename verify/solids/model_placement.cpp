/*
 * Applies typed offsets, angles and a scale factor to the selected solids. The offset and angle in
 * force sit in ncModelPlacement beside the typed ones: applying compares the two, passes the
 * needed moves or turns on, then records the typed values; undoing reverses what is recorded and
 * zeroes it. Scaling keeps no such record.
 */
#include "verify/solids/model_placement.h"

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "resources/string_table.h"
#include "verify/grid/floor_events.h"
#include "verify/solids/selected_solids.h"

NcModelPlacement ncModelPlacement;

bool AnySolidSelected() {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected) return true;
  return false;
}

namespace {

pslist* FirstSelectedSolid() {
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected) return node;
  return nullptr;
}

}  // namespace

void ApplyModelTranslation() {
  NcModelPlacement& p = ncModelPlacement;
  float step[3];
  // With 10 in force and 25 typed the step is 15; moving by the full 25 would leave the selection
  // at 35.
  for (int i = 0; i < 3; ++i) step[i] = p.typedOffset[i] - p.offset[i];
  if (step[0] == 0.0f && step[1] == 0.0f && step[2] == 0.0f) return;
  TranslateSelectedSolids(step[0], step[1], step[2]);
  for (int i = 0; i < 3; ++i) p.offset[i] = p.typedOffset[i];
}

void UndoModelTranslation() {
  NcModelPlacement& p = ncModelPlacement;
  if (p.offset[0] == 0.0f && p.offset[1] == 0.0f && p.offset[2] == 0.0f) return;
  TranslateSelectedSolids(-p.offset[0], -p.offset[1], -p.offset[2]);
  // Undone once; a second undo must not move the selection again.
  for (float& value : p.offset) value = 0.0f;
}

void ApplyModelRotation() {
  NcModelPlacement& p = ncModelPlacement;
  if (p.typedAngle == p.angle && p.typedAxis == p.axis) return;
  // The old turn is taken back about its own axis first, because angles about different axes
  // cannot simply be subtracted. It passes false so that only the finished placement is reported
  // as a change.
  RotateSelectedSolids(-p.angle, p.axis, false);
  RotateSelectedSolids(p.typedAngle, p.typedAxis, true);
  p.angle = p.typedAngle;
  p.axis = p.typedAxis;
}

void UndoModelRotation() {
  NcModelPlacement& p = ncModelPlacement;
  if (p.angle == 0.0f) return;
  RotateSelectedSolids(-p.angle, p.axis, true);
  // The zero angle makes a second undo return early.
  p.angle = 0.0f;
}

bool RequireSelection(bool solidOnly) {
  if (AnySolidSelected()) return true;
  if (!solidOnly && ncEngine.toolpathSelected) {
    ShowStatusText("");
    return true;
  }
  ReportMessage(NcText(solidOnly ? IDS_SELECT_SOLID_FIRST : IDS_SELECT_SOLID_OR_TOOLPATH));
  return false;
}

void ScaleSelection() {
  const float factor = ncModelPlacement.scaleFactor;
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused too;
  // the limits themselves are accepted.
  if (!(factor >= kNcSmallestScale && factor <= kNcLargestScale)) {
    ReportMessage(FormatMessageText(IDS_SCALE_FACTOR_RANGE, static_cast<double>(kNcSmallestScale),
                                    static_cast<double>(kNcLargestScale)));
    return;
  }
  pslist* node = FirstSelectedSolid();
  if (node == nullptr) return;
  for (SolidFace* face = node->solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [factor](SolidEdgeUse* use) {
      // Normals are left alone, since one positive factor for all three axes keeps their
      // directions. Repeated calls multiply: a factor of 2 applied twice gives 4.
      for (float& value : use->vertex->point) value *= factor;
    });
  NcFloorReports().solidsChanged();
}

void ShowAxisChangeNote() { ShowStatusText(NcText(IDS_AXIS_FOR_NEXT_FILE)); }
