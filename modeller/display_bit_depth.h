// The display's bit depth, 8 (palette indexes) or 24 (true colour), as the
// images and renderers read it at the time of each call.
#pragma once

#include <cstdint>

std::int16_t DisplayBitDepth();
void SetDisplayBitDepth(std::int16_t bits);
