/*
 * Fills the display palette with one darkening ramp per named colour and white above them, and
 * gives a rearranged copy for showing. The stored order has the brightest shade at the ramp base,
 * so base plus shade finds an entry directly. Create reads the graphics colours when called; a
 * later change of them needs another call.
 */
#include "modeller/display_palette.h"

#include "modeller/graphics_settings.h"

namespace {

// The 14 ramps take 16 entries each, so they end just below 14 * 16 = 224.
constexpr int kFirstWhite = 224;

// An eighth-scale step, channel / 32, but at least 1 so that dark channels still fade: 255 steps
// by 7 and reaches 157 at shade 14.
std::uint8_t StepOf(std::uint8_t channel) { return channel > 31 ? channel >> 5 : 1; }

// Stops at 0, where unsigned subtraction would wrap round to a bright value.
std::uint8_t Darken(std::uint8_t channel, std::uint8_t step) {
  return channel > step ? channel - step : 0;
}

}  // namespace

std::array<PaletteEntry, DisplayPalette::kShadeCount> DisplayPalette::ShadeRamp(
    std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint8_t redStep = StepOf(red), greenStep = StepOf(green), blueStep = StepOf(blue);
  std::array<PaletteEntry, kShadeCount> ramp;
  PaletteEntry shade{red, green, blue, kNoCollapse};
  for (PaletteEntry& entry : ramp) {
    entry = shade;
    shade.red = Darken(shade.red, redStep);
    shade.green = Darken(shade.green, greenStep);
    shade.blue = Darken(shade.blue, blueStep);
  }
  return ramp;
}

std::int16_t DisplayPalette::Create() {
  // Clearing first gives the spare last entry of each ramp, which the loop below does not write, a
  // defined value.
  entries.fill(PaletteEntry{});
  for (int index = 0; index < kNamedColorCount; ++index) {
    Color base;
    base.SetPaletteRamp(index);
    const Color& color = GraphicsColors[index];
    const auto ramp = ShadeRamp(color.red, color.green, color.blue);
    for (int shade = 0; shade < kShadeCount; ++shade) entries[base.red + shade] = ramp[shade];
  }
  for (int entry = kFirstWhite; entry < kEntryCount; ++entry) {
    entries[entry] = PaletteEntry{255, 255, 255, kNoCollapse};
  }
  return 1;
}

std::array<PaletteEntry, DisplayPalette::kEntryCount> DisplayPalette::ShownEntries() const {
  std::array<PaletteEntry, kEntryCount> shown = entries;
  for (int base = 0; base < kFirstWhite; base += kShadeCount + 1) {
    // Reverses each ramp: shade 0 goes to base + 15 and shade 14 to base + 1. The entry left at
    // the base repeats the darkest shade.
    for (int shade = 0; shade < kShadeCount; ++shade) shown[base + kShadeCount - shade] = entries[base + shade];
    shown[base] = entries[base + kShadeCount - 1];
  }
  return shown;
}
