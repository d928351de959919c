#include "engine/display_colors.h"

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/color_map.h"
#include "graphics/pixel_transfer.h"

namespace {

// The engine's colour slots in the order the builders take them.
ColorMapColors EngineColors() {
  const std::uint32_t* slots = ncEngine.colorSlots;
  ColorMapColors colors{};
  colors.ramps[0] = slots[2];  // the cut ramp's base colour
  colors.ramps[1] = slots[0];
  colors.ramps[2] = slots[1];
  colors.ramps[3] = slots[3];
  for (int i = 0; i < kCutColors; ++i) colors.ramps[4 + i] = ncEngine.cutColors[i];
  for (int i = 0; i < kFixedColors; ++i) colors.fixed[i] = slots[4 + i];
  colors.blends[0] = slots[14];
  colors.blends[1] = slots[15];
  colors.base = slots[16];
  return colors;
}

// The cut colour the user last chose; each run from the program's start
// begins in it.
int chosenCutColor = 1;

}  // namespace

void BuildColorMaps() {
  BuildColorMapsFrom(EngineColors(), ncEngine.colorModeInUse != 0, ncEngine.settings.GammaTolr);
}

void ResetDisplayColors() {
  SelectColorMaps();
  RecreateViewBitmaps(ncEngine.viewList);
}

void SetCutColorIndex(int number) {
  if (number < 1 || number > kCutColors) return;
  ncEngine.cutColorIndex = number;
  CurrentColorMap.cutColorSlot = CurrentColorMap.cutColorSlots[number];
  SelectCutColorEntry(number);
}

void ChooseCutColor(int number) {
  if (number < 1 || number > kCutColors) return;
  chosenCutColor = number;
  SetCutColorIndex(number);
}

void SelectChosenCutColor() { SetCutColorIndex(chosenCutColor); }
