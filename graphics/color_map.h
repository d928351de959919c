// Colour maps: the engine shades its image as colour indexes (a colour
// slot and a shade, or a slot and two shades when the part is compared
// with its design), and the current map turns an index into a colour.
// Four maps are built for the pixel depth: colour or grey, single shade or
// two-tone; one of them is current.
//
// Index layout:
//   single,   8-bit:  slot << 4 | shade,                 16 shades, 234 entries
//   single,  24-bit:  slot << 5 | shade,                 32 shades, 458 entries
//   two-tone, 8-bit:  slot << 6 | shade a << 3 | shade b,  8 x 8,   202 entries
//   two-tone,24-bit:  slot << 10 | shade a << 5 | shade b, 32 x 32, 3082 entries
// Single maps: ramps in slots 0 to 13, ten fixed colours in slot 14.
// Two-tone maps: a ramp of N x N shades of the base colour in slot 0, the
// blends of the two blend colours with the base in slots 1 and 2, the ten
// fixed colours in slot 3.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr int kRampSlots = 14;
constexpr int kFixedColorSlot = 14;
constexpr int kFixedColors = 10;
constexpr int kTwoToneFixedSlot = 3;
constexpr int kCutColors = 10;

// 0x00BBGGRR, red in the low byte.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

struct ColorMap {
  // What chooses the current map.
  bool trueColor = false;  // 24-bit pixels, else 8-bit indexes (the colour mode in use)
  bool grey = false;       // monochrome display
  bool twoTone = false;    // comparison with the design part

  // The fixed colours of the grey maps; the other colours come with
  // BuildColorMapsFrom.
  std::uint32_t greyFixedColors[kFixedColors] = {
      Rgb(0, 0, 255), Rgb(0, 0, 0),     Rgb(255, 0, 0), Rgb(0, 255, 255),
      Rgb(255, 0, 0), Rgb(255, 0, 255), Rgb(0, 0, 0),   Rgb(0, 0, 0),
      Rgb(127, 127, 127), Rgb(255, 255, 255)};

  // The layout of the depth in use.
  int shadeShift = 0;
  int slotShift = 4;            // single maps
  int shadeMask = 15;
  std::uint16_t slotMask = 0xFFF0;
  int twoToneSlotShift = 6;     // two-tone maps
  int twoToneShadeShift = 3;    // of shade a; shade b has shift 0
  int highestShade = 15;        // of the current map
  int entryCount = 234;         // of the current map

  // Cut colour number 1 to 10 to its slot (4 to 13); number 0 to 0.
  std::uint16_t cutColorSlots[kCutColors + 1] = {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::uint16_t cutColorSlot = 4;  // slot of the current cut colour

  std::vector<std::uint32_t> colorSingle, greySingle, colorTwoTone, greyTwoTone;
  const std::vector<std::uint32_t>* current = &colorSingle;

  std::uint32_t Entry(unsigned index) const {
    return index < current->size() ? (*current)[index] : 0;
  }
  std::span<const std::uint32_t> Entries() const { return *current; }
};

extern ColorMap CurrentColorMap;

// The colours the map builders take: the ramp base colours of slots 0 to
// 13, the ten fixed colours, the two blend colours and the base colour of
// the two-tone maps.
struct ColorMapColors {
  std::uint32_t ramps[kRampSlots];
  std::uint32_t fixed[kFixedColors];
  std::uint32_t blends[2];
  std::uint32_t base;
};

// Builds the four maps for the pixel depth (24-bit when trueColor) with
// the blend gamma of the two-tone maps, and selects the current one.
void BuildColorMapsFrom(const ColorMapColors& colors, bool trueColor, float gamma);
// Rebuilds the shade ramp of a slot from a colour in the single maps (the
// grey map with the colour's luminance).
void BuildColorRamp(int slot, std::uint32_t color);
// Chooses the current map from the depth and the grey and two-tone flags.
void SelectColorMaps();

// The index of the current map's entry nearest to a colour value.
unsigned NearestColorIndex(std::uint32_t color);
// The index of a fixed colour in the current map.
unsigned FixedColorIndex(int fixedColor);
