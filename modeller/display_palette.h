// DisplayPalette: the 8-bit palette the renderer shades in. Each named
// colour has a block of sixteen entries at its ramp base: fifteen shades
// darkening from the colour, then one black entry; ten whites follow the
// fourteen blocks. The application's palette lays out its first entries
// the same way.
#pragma once

#include <array>
#include <cstdint>

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};

class DisplayPalette {
 public:
  static constexpr std::uint16_t kVersion = 0x300;
  static constexpr int kEntryCount = 234;
  static constexpr int kShadeCount = 15;
  // Keeps an entry from being matched to another palette's entry.
  static constexpr std::uint8_t kNoCollapse = 4;

  // Fills the ramps from the current graphics colours and the whites.
  // Returns 1.
  std::int16_t Create();

  // The fifteen shades of one ramp, from base down by a fixed step a channel.
  static std::array<PaletteEntry, kShadeCount> ShadeRamp(std::uint8_t red, std::uint8_t green,
                                                         std::uint8_t blue);

  // The entries as 8-bit frames are shown. The renderer indexes a ramp
  // from dark (base + 0) to bright (base + 15, also the index of lines),
  // as the application's palette lays its ramps out; so within each ramp
  // block base + 15 shows the full colour, base + 15 - s the shade s, and
  // base + 0 the darkest shade again. The whites stay.
  std::array<PaletteEntry, kEntryCount> ShownEntries() const;

  std::uint16_t version = kVersion;
  std::array<PaletteEntry, kEntryCount> entries{};
};
