// The tool shown in the graphics windows: its wire frame drawn over the
// image, its solid image, and the erasing of either from the grid.
#pragma once

#include <cstdint>

struct ClMotion;
struct ViewGraphicsContext;
struct pslist;

// Draws the tool image at the current motion into one window's image.
void DrawToolInWindow(ViewGraphicsContext* window);
// Draws the tool's wire frame at a motion in one window, or with no window
// in every window whose tool is shown.
void DrawCutter(ClMotion* motion, ViewGraphicsContext* window);
// Erases the wire-frame tool drawn last by rendering the cells under it
// again from the grid, in one window or with no window in every window.
void DrawCutterInWindow(ClMotion* motion, ViewGraphicsContext* window);
// The wire frame of the cutter and holder pieces at a motion through the
// current matrix: the pieces, built with the tool axis along +y, are placed
// on the motion's tool axis (turning tools keep y as the frame's
// reference). The holder is left out while it is hidden. With a window,
// its toolFrameCells grow to the image cells the frame covers there.
void DrawToolWireframe(std::uint32_t color, const pslist* cutter, const pslist* holder,
                       const ClMotion* motion, bool turning, ViewGraphicsContext* window = nullptr);
// Every window: the tool image, the axes when shown, the copy to the
// screen.
void RedrawToolsAndAxes();
