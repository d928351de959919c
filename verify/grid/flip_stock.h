// The flipped view: a window's grid mirrored as if the stock were turned
// half a turn about the screen Y axis at the middle of the window.
#pragma once

struct ViewGraphicsContext;

// Mirrors the grid (column c to width - c, depth z to -z), toggles the
// window's flipped flag and re-renders the window.
void FlipStock(ViewGraphicsContext* window);
