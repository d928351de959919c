// The main frame's commands that open a model or small dialog: stock and
// fixture boxes and cylinders, translating, rotating and scaling the
// selection, the CL range, About and the memory status.
#include "app/dialogs/model_dialogs.h"
#include "app/dialogs/small_dialogs.h"
#include "app/command_rules.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "graphics/graphics_context.h"
#include "verify/solids/model_placement.h"
#include "verify/solids/selected_solids.h"
#include "verify/solids/solids_fit.h"
#include "verify/solids/stock_commands.h"
#include "verify/view/view_drawing.h"

namespace {

pslist* LastSolid() {
  pslist* last = ncEngine.solids;
  while (last != nullptr && last->next != nullptr) last = last->next;
  return last;
}

}  // namespace

template <class SolidDialog>
void NcMainFrame::NewStockSolid(std::uint16_t solidType, int kind, void (*create)()) {
  // With nothing selected the last solid is offered for replacement; the
  // dialog says so, so no "select a solid" message goes to the status bar.
  pslist* offered = nullptr;
  bool mayReplace = AnySolidSelected();
  if (!mayReplace && (offered = LastSolid()) != nullptr) {
    offered->selected = 1;
    mayReplace = true;
  }
  NcSetNextSolidType(solidType);
  SolidDialog dialog(kind, mayReplace);
  if (dialog.DoModal() != kDlgOk) return;
  if (dialog.Modify() && mayReplace)
    DeleteSelectedSolids();
  else if (offered != nullptr)
    offered->selected = 0;
  NcSetNextSolidType(solidType);
  create();
  // The new solid is brought into sight in every view.
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SolidsBoundingBox(window);
  RedrawAllWindows();
}

void NcMainFrame::OnTranslate() {
  if (!RequireSelection(false)) return;
  for (float& offset : ncModelPlacement.typedOffset) offset = 0;
  TranslateDlg dialog;
  if (dialog.DoModal() == kDlgOk)
    ApplyModelTranslation();
  else
    UndoModelTranslation();
}

void NcMainFrame::OnRotate() {
  if (!RequireSelection(false)) return;
  ncModelPlacement.typedAngle = 0;
  RotateDlg dialog;
  if (dialog.DoModal() == kDlgOk)
    ApplyModelRotation();
  else
    UndoModelRotation();
}

void NcMainFrame::OnScale() {
  if (!RequireSelection(false)) return;
  ScaleDlg dialog;
  if (dialog.DoModal() == kDlgOk) ScaleSelection();
}

void NcMainFrame::RouteDialogCommands() {
  CommandMap& commands = Commands();
  const auto setup = EnableInSetup;
  commands.Add(kCmdStockBox, [this] { NewStockSolid<CreateBoxDlg>(kNcSolidStock, 1, NcCreateBox); }, setup);
  commands.Add(kCmdFixtureBox, [this] { NewStockSolid<CreateBoxDlg>(kNcSolidFixture, 2, NcCreateBox); }, setup);
  commands.Add(kCmdStockCylinder,
               [this] { NewStockSolid<CreateCylinderDlg>(kNcSolidStock, 1, NcCreateCylinder); }, setup);
  commands.Add(kCmdFixtureCylinder,
               [this] { NewStockSolid<CreateCylinderDlg>(kNcSolidFixture, 2, NcCreateCylinder); }, setup);
  commands.Add(kCmdTranslate, [this] { OnTranslate(); }, setup);
  commands.Add(kCmdRotate, [this] { OnRotate(); }, setup);
  commands.Add(kCmdScale, [this] { OnScale(); }, setup);
  commands.Add(kCmdClRange, [] { ClRangeDlg().DoModal(); }, setup);
  commands.Add(kCmdAbout, [] { AboutDlg().DoModal(); });
  commands.Add(kCmdMemoryStatus, [] { MemoryStatusDlg().DoModal(); });
}
