// The Setup bar's owner-drawn combo box of the ten tool colours: each item
// carries an RGB value and shows a swatch of it beside the colour's name.
#pragma once

#include <cstdint>

#include "platform/owner_draw.h"

class PlatformMdiFrame;

inline constexpr int kColorComboBox = 32893;
inline constexpr int kColorComboItemHeight = 15;
inline constexpr int kFirstToolColorCommand = 32850;  // to 32859: "[1]: Yellow" to "[10]: Lime"

class ColorComboBox {
 public:
  // Draws item n's swatch and the name of colour n + 1, and the frame that
  // marks the selection.
  static void DrawItem(const DrawItemStruct& item);
  static int MeasureItem() { return kColorComboItemHeight; }
};
