#include "graphics/color_map.h"

#include <cmath>
#include <limits>


ColorMap CurrentColorMap;

namespace {

struct Components {
  float r, g, b;
};

Components ComponentsOf(std::uint32_t color, bool grey) {
  const float r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  if (!grey) return {r, g, b};
  const float luminance = 0.3f * r + 0.59f * g + 0.11f * b;
  return {luminance, luminance, luminance};
}

std::uint32_t Byte(float value) { return static_cast<std::uint32_t>(static_cast<int>(value)) & 0xFF; }

// Shades count - 1 down to 0 of a slot: the top shade is the full colour,
// each lower one darker by 0.75 / count of it.
void FillRamp(std::vector<std::uint32_t>& map, int slot, std::uint32_t color, int count, bool grey) {
  const Components c = ComponentsOf(color, grey);
  const float dr = c.r * 0.75f / count, dg = c.g * 0.75f / count, db = c.b * 0.75f / count;
  float r = c.r, g = c.g, b = c.b;
  for (int k = 0; k < count; ++k) {
    map[slot * count + (count - 1 - k)] = Rgb(Byte(r), Byte(g), Byte(b));
    r -= dr, g -= dg, b -= db;
  }
}

// Shade a of the colour mixed with shade b of the base's red level.
void FillBlend(std::vector<std::uint32_t>& map, int slot, std::uint32_t color, std::uint32_t base,
               int shades, bool grey, float gamma) {
  const Components c = ComponentsOf(color, grey);
  const float baseLevel = base & 0xFF;
  for (int a = 0; a < shades; ++a) {
    const float fa = 0.5f * std::pow(static_cast<float>(a + 1) / shades, gamma);
    for (int b = 0; b < shades; ++b) {
      const float fb = baseLevel * 0.5f * std::pow(static_cast<float>(b + 1) / shades, gamma);
      map[(slot * shades + a) * shades + b] =
          Rgb(Byte(c.r * fa + fb), Byte(c.g * fa + fb), Byte(c.b * fa + fb));
    }
  }
}

void BuildSingleMap(std::vector<std::uint32_t>& map, const ColorMapColors& colors, int shades, bool grey) {
  map.assign(kRampSlots * shades + kFixedColors, 0);
  for (int slot = 0; slot < kRampSlots; ++slot) FillRamp(map, slot, colors.ramps[slot], shades, grey);
  const std::uint32_t* fixed = grey ? CurrentColorMap.greyFixedColors : colors.fixed;
  for (int i = 0; i < kFixedColors; ++i) map[kFixedColorSlot * shades + i] = fixed[i];
}

void BuildTwoToneMap(std::vector<std::uint32_t>& map, const ColorMapColors& colors, int shades, bool grey,
                     float gamma) {
  const int block = shades * shades;
  map.assign(kTwoToneFixedSlot * block + kFixedColors, 0);
  FillRamp(map, 0, colors.base, block, grey);
  for (int slot = 1; slot <= 2; ++slot)
    FillBlend(map, slot, colors.blends[slot - 1], colors.base, shades, grey, gamma);
  const std::uint32_t* fixed = grey ? CurrentColorMap.greyFixedColors : colors.fixed;
  for (int i = 0; i < kFixedColors; ++i) map[kTwoToneFixedSlot * block + i] = fixed[i];
}

int SingleShades() { return CurrentColorMap.trueColor ? 32 : 16; }
int TwoToneShades() { return CurrentColorMap.trueColor ? 32 : 8; }

}  // namespace

void BuildColorMapsFrom(const ColorMapColors& colors, bool trueColor, float gamma) {
  ColorMap& maps = CurrentColorMap;
  maps.trueColor = trueColor;
  const bool deep = maps.trueColor;
  maps.slotShift = deep ? 5 : 4;
  maps.shadeMask = deep ? 31 : 15;
  maps.slotMask = deep ? 0xFFE0 : 0xFFF0;
  maps.twoToneSlotShift = deep ? 10 : 6;
  maps.twoToneShadeShift = deep ? 5 : 3;
  BuildSingleMap(maps.colorSingle, colors, SingleShades(), false);
  BuildSingleMap(maps.greySingle, colors, SingleShades(), true);
  BuildTwoToneMap(maps.colorTwoTone, colors, TwoToneShades(), false, gamma);
  BuildTwoToneMap(maps.greyTwoTone, colors, TwoToneShades(), true, gamma);
  SelectColorMaps();
}

void BuildColorRamp(int slot, std::uint32_t color) {
  ColorMap& maps = CurrentColorMap;
  if (slot < 0 || slot >= kRampSlots) return;
  const int shades = SingleShades();
  if (maps.colorSingle.size() < static_cast<std::size_t>(kRampSlots * shades)) return;
  FillRamp(maps.colorSingle, slot, color, shades, false);
  FillRamp(maps.greySingle, slot, color, shades, true);
}

void SelectColorMaps() {
  ColorMap& maps = CurrentColorMap;
  if (maps.twoTone) {
    maps.current = maps.grey ? &maps.greyTwoTone : &maps.colorTwoTone;
    maps.highestShade = TwoToneShades() - 1;
  } else {
    maps.current = maps.grey ? &maps.greySingle : &maps.colorSingle;
    maps.highestShade = SingleShades() - 1;
  }
  maps.entryCount = static_cast<int>(maps.current->size());
}

unsigned NearestColorIndex(std::uint32_t color) {
  const auto entries = CurrentColorMap.Entries();
  const Components want = ComponentsOf(color, false);
  unsigned best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (unsigned i = 0; i < entries.size(); ++i) {
    const Components have = ComponentsOf(entries[i], false);
    const float dr = have.r - want.r, dg = have.g - want.g, db = have.b - want.b;
    const float distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
    if (distance == 0) break;
  }
  return best;
}

unsigned FixedColorIndex(int fixedColor) {
  const ColorMap& maps = CurrentColorMap;
  if (maps.twoTone) return (kTwoToneFixedSlot << maps.twoToneSlotShift) | fixedColor;
  return (kFixedColorSlot << maps.slotShift) | fixedColor;
}
