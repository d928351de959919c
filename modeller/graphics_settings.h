// The graphics settings every solid build, image and renderer reads: the
// named colours, the display bit depth and (in chord_height.h) the faceting
// chord height; and the graphics defaults file that records them.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "modeller/chord_height.h"
#include "modeller/color.h"

// Opaque white until SetDefaultGraphicsColors runs; indexed by ColorIndex.
extern Color GraphicsColors[kColorCount];
// The display bit depth: palette ramps or true colour.
inline constexpr std::int16_t kPaletteGraphics = 8;
inline constexpr std::int16_t kTrueColorGraphics = 24;
extern std::int16_t GraphicsMode;

// The default colours, 8-bit mode and a chord height of 0.025.
void SetDefaultGraphicsColors();
// The colour of a table name (exact, case-sensitive); other names are Gray.
// In 8-bit mode opaque white with the ramp base in the first byte, else a
// copy of the graphics colour.
Color LookupColor(const char* name);
// The name that LookupColor turns back into this 8-bit colour.
const char* GetColorName(const Color& color);
// Reads DefaultsDirectory/graphics.def. 1 when read to its end, -1 when it
// cannot be opened (nothing changes then). Lines with a value out of range
// or missing are passed over.
int ReadGraphicsDef();
