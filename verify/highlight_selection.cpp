#include "verify/engine_state.h"
#include "verify/pick_selection.h"
#include "verify/solids_list.h"

// The wire-frame redraw belongs to the view drawing; the selection state
// itself is kept here.
void HighlightSelection(int mode) {
  if (mode != 2) return;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) node->selected = 0;
}
