#include "machine/display_color.h"

#include "modeller/color.h"
#include "modeller/graphics_settings.h"

std::uint32_t DisplayColor(int index) {
  Color color;
  if (GraphicsMode == kPaletteGraphics) {
    color.SetPaletteRamp(index);
  } else {
    color.SetNamed(index);
  }
  return color.Packed();
}
