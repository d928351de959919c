/*
 * Draws the outlines of the selected solids into each view that has a memory context, with a pen
 * chosen by the mode, and copies the result to the window. Returning to the normal colours also
 * ends the selection.
 */
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"
#include "verify/view/view_placement.h"

namespace {

// Any other mode leaves the pen as it was. The solid's type matters only for the normal colours.
void SetSelectionPen(int mode, const pslist* node) {
  if (mode == kNcSelectionHighlight) {
    SetPenCode(kNcShadeHighlight, kNcFixedSlot);
  } else if (mode == kNcSelectionErase) {
    SetPenCode(kNcShadeBackground, kNcFixedSlot);
  } else if (mode == kNcSelectionNormalColors) {
    if (node->solidType == kNcSolidStock || node->solidType == kNcSolidOtherStock)
      SetPenCode(kNcShadeStockOutline, kNcFixedSlot);
    else if (node->solidType == kNcSolidFixture)
      SetPenCode(CurrentColorMap.highestShade, kNcFixtureSlot);
    else
      SetPenCode(kNcShadeOtherOutline, kNcFixedSlot);
  }
}

}  // namespace

void HighlightSelection(int mode) {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    if (window->memoryContext == nullptr) continue;
    // The view's own matrix is loaded over a saved one, so the caller's matrix is back after each
    // view.
    PushMatrix();
    LoadViewDrawingMatrix(window, false);
    for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
      if (!node->selected) continue;
      SetSelectionPen(mode, node);
      DrawSolidOutline(node->solid);
    }
    PopMatrix();
    BlitWindow(window);
  }
  // Cleared only after the loop above, because each view reads the same flags.
  if (mode != kNcSelectionNormalColors) return;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) node->selected = 0;
}
