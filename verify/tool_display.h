// The tool shown in the graphics windows.
#pragma once

struct ClMotion;
struct ViewGraphicsContext;

// Draws the tool image at the current motion into one window's grid.
void DrawToolInWindow(ViewGraphicsContext* window);
// Draws the tool's wire frame at a motion in one window, or with no window
// in every window whose tool is shown.
void DrawCutter(ClMotion* motion, ViewGraphicsContext* window);
