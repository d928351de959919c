// The machine view's pictures in the forms the rest of the shell takes
// them: an image of the graphics layer for bitmap files and printing, and
// the colour table that 8-bit pictures are shown through.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/pixel_image.h"
#include "modeller/offscreen_bitmap.h"

// The colours 8-bit pictures of the machine show, as 0x00BBGGRR entries,
// one per index.
std::vector<std::uint32_t> MachinePaletteEntries();

// A copy of bottom-up pixels of a description (8 or 24 bits); null for
// another depth, an empty size or too few pixels.
std::unique_ptr<NcImage> ImageOfPixels(const BitmapDescription& description,
                                       const std::vector<std::uint8_t>& pixels);
