/*
 * Switches the views between the normal and the comparison display. CompareWithDesign settles the
 * flags and SwitchDisplay acts on them: switching on builds the grids with the design merged in,
 * or just redraws if designSpans says it already is; switching off takes the design out of the
 * chains and redraws. The compareDisplay flag must hold the wanted state before SwitchDisplay
 * runs.
 */
#include <algorithm>
#include <cstdint>

#include "engine/dexblock.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/design_compare.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

// Display options a comparison display does not show.
constexpr std::uint32_t kNotCompared = kViewTiltedX | kViewTiltedY | kViewEnhanced | kViewSection | kViewTranslucent;

bool HasDesignPart() {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->solidType == kNcSolidDesign) return true;
  return false;
}

void RedrawEveryWindow() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    DrawStockImage(window, false, false, true, 0, 0, 0, 0);
}

bool IsFixture(const Dexblock& s) { return DexIsFixture(s) || DexCodeInClass(s.nearCode, kDexClassFixture); }
bool IsDesignPiece(const Dexblock& s) { return !IsFixture(s) && (s.nearTag & kDexMarkMask) == kDexMarkDesign; }

// Frees the design pieces of a chain, marks the stock as built again and
// joins the stock pieces that touch exactly.
void RestoreStockChain(DexCell* cell) {
  // Design pieces go first, so that stock pieces on either side of one become neighbours and can
  // be compared below.
  DexRemoveIf(cell, IsDesignPiece);
  for (Dexblock* s = *cell; s != nullptr; s = s->next) {
    if (IsFixture(*s)) continue;
    s->nearTag = (s->nearTag & ~kDexMarkMask) | kDexMarkStock;
    while (Dexblock* n = s->next) {
      // Exact equality is intended: pieces split from one segment share the same depth, while a
      // real gap, however thin, must survive. Stock 10..2 split at 7 and 4 is 10..7, 7..4, 4..2
      // and becomes 10..2 again.
      if (IsFixture(*n) || n->nearDepth != s->farDepth) break;
      s->farDepth = n->farDepth;
      // The joined piece ends where n ended, so it takes over n's far face; n is unlinked before
      // it is freed.
      s->farCode = n->farCode;
      s->farTag = n->farTag;
      s->next = n->next;
      nc_fdex(n, false);
    }
  }
}

void SwitchDisplay() {
  SetWaitCursor(true);
  CurrentColorMap.twoTone = ncEngine.compareDisplay != 0;
  ResetDisplayColors();
  if (!ncEngine.compareDisplay) {
    RemoveCompareSpans();
    RedrawEveryWindow();
  } else {
    // Cleared for good: switching the comparison off does not bring these options back.
    for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
      window->viewFlags &= ~kNotCompared;
    if (ncEngine.designSpans) {
      RedrawEveryWindow();
    } else {
      // Set before the build. If the build fails, CompareWithDesign(true) clears both flags and
      // re-enters this function through its off branch, which cleans the chains and redraws.
      ncEngine.designSpans = 1;
      if (!BuildDexelGrids()) CompareWithDesign(true);
    }
  }
  SetWaitCursor(false);
}

}  // namespace

void CompareWithDesign(bool off) {
  if (off) {
    if (!ncEngine.compareDisplay) return;
    // SwitchDisplay reads the lowered flag and so takes the off branch.
    ncEngine.compareDisplay = ncEngine.designSpans = 0;
  } else if (ncEngine.compareDisplay && !HasDesignPart()) {
    BeepIfEnabled();
    ShowStatusText(NcText(IDS_COMPARE_NO_DESIGN));
    // The flag arrives already raised, so refusing has to lower it again; otherwise later drawing
    // would use the comparison colours.
    ncEngine.compareDisplay = ncEngine.designSpans = 0;
    return;
  }
  SwitchDisplay();
}

void RemoveCompareSpans() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    const std::int16_t* rect = window->viewRect;
    const std::size_t cells = static_cast<std::size_t>(window->gridWidth) * window->gridHeight;
    // A grid without its full set of cells has no chains to restore and must not be indexed.
    if (window->cells.size() < cells) continue;
    for (int row = std::max<int>(rect[2], 0); row <= rect[3] && row < window->gridHeight; ++row)
      for (int column = std::max<int>(rect[0], 0); column <= rect[1] && column < window->gridWidth; ++column)
        if (DexCell* cell = GridKeptCell(window, column, row)) RestoreStockChain(cell);
  }
  ncEngine.designSpans = 0;
}
