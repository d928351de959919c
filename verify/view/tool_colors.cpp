/*
 * Controls the cut colour index and which of two colour ramps is loaded. The index either advances
 * from tool to tool or is set from a colour the tool already carries, while the ramp follows the
 * rapid state and feed rate of each record. Index and ramp flag are kept in ncEngine, so all
 * callers share them.
 */
#include "engine/dexblock.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "verify/grid/floor_events.h"
#include "verify/view/cut_color_ramp.h"
#include "verify/view/tool_colors.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kFirstCutSlot = 4;
constexpr int kLastCutSlot = 13;

void RecolorCode(std::uint16_t& code) {
  const ColorMap& map = CurrentColorMap;
  const int slot = (code & map.slotMask) >> map.slotShift;
  // Stock and fixed colours lie outside the cut slots and stay as they are.
  if (slot < kFirstCutSlot || slot > kLastCutSlot) return;
  // Only the slot bits change, so the face keeps its shade.
  code = static_cast<std::uint16_t>((map.cutColorSlot << map.slotShift) | (code & ~map.slotMask));
}

// Gives every cut face of the view the current cut colour, so that the ten
// colours can be used again, and renders the view anew.
void RecolorOldCuts(ViewGraphicsContext* window) {
  for (Dexblock* cell : window->cells)
    for (Dexblock* segment = cell; segment != nullptr; segment = segment->next) {
      RecolorCode(segment->nearCode);
      RecolorCode(segment->farCode);
    }
  DrawStockImage(window, false, false, true, 0, 0, 0, 0);
}

void UseRamp(int kind) {
  const std::uint8_t second = kind == kNcRapidRamp;
  // Skips reloading a ramp already in use; code that loads a ramp elsewhere must keep secondRamp
  // in step.
  if (ncEngine.secondRamp == second) return;
  SetCutColorRamp(kind);
  ncEngine.secondRamp = second;
}

}  // namespace

void NextToolColor(bool redrawAtWrap) {
  int index = ncEngine.cutColorIndex + 1;
  if (index > kNcCutColorCount) {
    index = 1;
    if (redrawAtWrap && ncEngine.redrawOnColorWrap) {
      // The old cuts take the colour that is current before the wrap.
      for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) RecolorOldCuts(w);
      NcFloorReports().viewsReplaced();
    }
  }
  SetCutColorIndex(index);
}

void UseToolColorIndex(const ClTool* tool) {
  // An index outside the range leaves the current colour in force.
  if (tool != nullptr && tool->colorIndex >= 1 && tool->colorIndex <= kNcCutColorCount)
    SetCutColorIndex(tool->colorIndex);
}

void SetToolDisplayColor(const ClMotion* record) {
  const ClMotionAttr* state = record != nullptr ? record->attr : nullptr;
  ncEngine.currentPostRecord = const_cast<ClMotionAttr*>(state);
  // A feed equal to toolMaxFeed still counts as cutting, and a record without attributes selects
  // the cut ramp.
  const bool rapid =
      state != nullptr && (state->rapid != 0 || state->feedRate > ncEngine.settings.toolMaxFeed);
  UseRamp(rapid ? kNcRapidRamp : kNcCutRamp);
}
