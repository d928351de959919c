/*
 * Holds one bit depth for the whole program, 8 until it is set.
 */
#include "modeller/display_bit_depth.h"

namespace {
std::int16_t displayBitDepth = 8;
}

std::int16_t DisplayBitDepth() { return displayBitDepth; }

void SetDisplayBitDepth(std::int16_t bits) { displayBitDepth = bits; }
