// The graphics layer's text font: a small built-in bitmap font of the
// printable ASCII characters, 5 by 8 pixels in a 6 by 9 cell.
#pragma once

#include <cstdint>

constexpr int kGlyphWidth = 5;
constexpr int kGlyphRows = 8;  // the eighth row holds descenders
constexpr int kGlyphAdvance = 6;

// Rows of a character, top first, bit 4 the leftmost pixel. Characters
// outside the printable ASCII range show as '?'.
const std::uint8_t* GlyphRows(unsigned char c);

// The font is made at start-up and deleted at shutdown; text calls draw
// nothing without it.
void CreateTextFont();
void DeleteTextFont();
bool TextFontReady();
