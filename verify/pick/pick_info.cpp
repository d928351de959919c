/*
 * Turns the cell under the pick marker into a stored stock point and into text for the user. Both
 * entry points read the marker window and position from the shared engine state. PickStockPoint
 * drops the marker window when it fails, after which FormatPickInfo finds no cell and gives
 * blanks. FormatPickInfo goes from the cell's top segment through the motion number in its tag to
 * the motion and its tool group, then formats both.
 */
#include "verify/pick/pick_info.h"

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/pick/picking.h"

namespace {

std::string ToolText(const ClTool* tool) {
  const ClCutter* c = tool->cutter;
  const char* form = tool->formName != nullptr ? tool->formName : "";
  if (!tool->turningInsert) {
    if (c == nullptr) return FormatText(NcText(IDS_PICK_MILL_FORM), form);
    return FormatText(NcText(IDS_PICK_MILL_APT), c->D, c->R, c->E, c->F, c->A, c->B, c->H);
  }
  // A turning tool without a cutter takes the form case, which reads only the form name, so the
  // null cutter is not dereferenced.
  const int kind = c != nullptr ? c->kind : kClInsertForm;
  switch (kind) {
    case kClInsertDiamond:
      return FormatText(NcText(IDS_PICK_TURN_DIAMOND), c->R, c->inscribedCircle, c->noseAngle, c->mountAngle);
    case kClInsertCircle:
      return FormatText(NcText(IDS_PICK_TURN_CIRCLE), c->inscribedCircle);
    case kClInsertSquare:
      return FormatText(NcText(IDS_PICK_TURN_SQUARE), c->R, c->inscribedCircle, c->mountAngle);
    case kClInsertTriangle:
      return FormatText(NcText(IDS_PICK_TURN_TRIANGLE), c->R, c->inscribedCircle, c->mountAngle);
    case kClInsertGroove:
      return FormatText(NcText(IDS_PICK_TURN_GROOVE), c->R, c->noseAngle, c->mountAngle);
    case kClInsertForm:
      return FormatText(NcText(IDS_PICK_TURN_FORM), form);
    default:
      return NcText(IDS_PICK_TURN_UNKNOWN);
  }
}

// The top segment of the marker window's picked cell, or none.
const Dexblock* PickedSegment() {
  const ViewGraphicsContext* w = ncEngine.markerWindow;
  if (w == nullptr || (w->viewFlags & (kViewTiltedX | kViewTiltedY)) != 0) return nullptr;
  const int column = ncEngine.markerX;
  // The marker's rows count from the top, the grid's from the bottom: with 480 rows, marker row 0
  // is grid row 479.
  const int row = w->gridHeight - 1 - ncEngine.markerY;
  return GridChain(w, column, row);
}

}  // namespace

bool PickStockPoint() {
  NcEngineState& e = ncEngine;
  NcPickPoint& picked = e.pickPoints[0];
  // Cleared before the test, so a failed pick leaves no values of an earlier one behind.
  picked = NcPickPoint{};
  double point[3], normal[3];
  if (PickWindowPoint(e.markerWindow, e.markerX, e.markerY, point, normal) != kNcPickExact) {
    e.markerWindow = nullptr;
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    picked.values[i] = static_cast<float>(point[i]);
    picked.values[3 + i] = static_cast<float>(normal[i]);
  }
  return true;
}

NcPickInfo FormatPickInfo() {
  NcPickInfo info{" ", " ", " "};
  const Dexblock* segment = PickedSegment();
  if (segment == nullptr) return info;
  const ClTool* tool = nullptr;
  const ClMotion* motion = FindClMotionById(static_cast<int>(DexTagMotion(segment->nearTag)), &tool);
  if (motion == nullptr) return info;
  // A record holds the position where its move starts and the next record the one where it ends;
  // the last record stands for itself.
  const ClMotion* end = motion->next != nullptr ? motion->next : motion;
  info.gotoText = FormatText(NcText(IDS_PICK_GOTO), end->tip[0], end->tip[1], end->tip[2], "", end->axis[0],
                             end->axis[1], end->axis[2]);
  info.clIdText = FormatText("%d", end->clId);
  info.toolText = ToolText(tool);
  return info;
}
