/*
 * Holds the graphics colours and mode shared by the program, and translates between colour names
 * and indexes. SetDefaultGraphicsColors fills the table and has to run before settings are read
 * over it, since it overwrites colours, mode and chord height alike.
 */
#include "modeller/graphics_settings.h"

#include <cstring>

Color GraphicsColors[kColorCount];
std::int16_t GraphicsMode = kPaletteGraphics;

namespace {

// The position of a name is its colour index, so the order must match ColorIndex and the default
// colours below.
constexpr const char* kColorNames[kNamedColorCount] = {
    "ToolColor", "StockColor", "FixtureColor", "HighlightColor", "Yellow",
    "Blue",      "Green",      "Cyan",         "Magenta",        "Brown",
    "Purple",    "Olive",      "Gray",         "HolderColor"};

constexpr Color kDefaultColors[kColorCount] = {
    {240, 75, 0, 255},  {128, 255, 0, 255},  {128, 0, 255, 255}, {255, 0, 0, 255},
    {255, 255, 0, 255}, {0, 0, 255, 255},    {0, 255, 0, 255},   {0, 255, 255, 255},
    {255, 0, 255, 255}, {192, 0, 0, 255},    {192, 0, 192, 255}, {192, 192, 0, 255},
    {192, 192, 192, 255}, {200, 100, 0, 255}, {233, 0, 0, 255}};

int IndexOfName(const char* name) {
  for (int index = 0; index < kNamedColorCount; ++index) {
    if (name && std::strcmp(kColorNames[index], name) == 0) return index;
  }
  // A null or unknown name gives gray; the comparison is case-sensitive.
  return kGray;
}

}  // namespace

void SetDefaultGraphicsColors() {
  for (int index = 0; index < kColorCount; ++index) GraphicsColors[index] = kDefaultColors[index];
  GraphicsMode = kPaletteGraphics;
  ChordHeight = 0.025f;
}

Color LookupColor(const char* name) {
  const int index = IndexOfName(name);
  Color color;
  // The form depends on the mode at the time of the call, so set GraphicsMode before looking names
  // up.
  if (GraphicsMode == kPaletteGraphics) {
    color.SetPaletteRamp(index);
  } else {
    color.SetNamed(index);
  }
  return color;
}

// The index is not checked here and must be below kNamedColorCount.
const char* GetColorName(const Color& color) { return kColorNames[color.GetColorIndex()]; }
