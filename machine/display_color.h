// The colour of a named colour index as the display wants it: a palette
// ramp on an 8-bit display, the colour itself otherwise.
#pragma once

#include <cstdint>

std::uint32_t DisplayColor(int index);
