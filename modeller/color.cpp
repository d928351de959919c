/*
 * Converts between colour indexes, true colours and ramp bases; an index out of range falls back
 * to gray.
 */
#include "modeller/color.h"

#include "modeller/graphics_settings.h"

namespace {

// Ramp base of each named colour, by index.
constexpr std::uint8_t kRampBases[kNamedColorCount] = {0,   16,  32,  48,  64,  144, 112,
                                                       160, 176, 192, 96,  80,  128, 208};

}  // namespace

// Index 14 is accepted here, although it has no ramp.
void Color::SetNamed(int index) {
  *this = GraphicsColors[index >= 0 && index < kColorCount ? index : kGray];
}

// Green, blue and alpha keep their old values.
void Color::SetPaletteRamp(int index) {
  red = index >= 0 && index < kNamedColorCount ? kRampBases[index] : kGrayRampBase;
}

int Color::GetColorIndex() const {
  for (int index = 0; index < kNamedColorCount; ++index) {
    // Goes by the first byte alone: 48 gives index 3, while 50 is no ramp base and ends as gray.
    if (kRampBases[index] == red) return index;
  }
  return kGray;
}
