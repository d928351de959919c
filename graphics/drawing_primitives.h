// Lines, points, rectangles, text and clearing on the current graphics
// context. Coordinates go through the top matrix (ProjectToScreen) and are
// truncated toward zero; lines are clipped to the drawing viewport and
// every pixel write to the image. Colours are 0x00BBGGRR values; an 8-bit
// image takes the nearest entry of the current colour map.
#pragma once

#include <cstdint>

void Move3(float x, float y, float z);
void Move2(float x, float y);
void Move2i(int x, int y);
// A line from the current point, last pixel left out; the current point
// moves to the end even when nothing of the line is visible.
void Draw3(float x, float y, float z);
void Draw2(float x, float y);
void Draw2i(int x, int y);
// One pixel in the pen colour; the current point stays.
void Point3(float x, float y, float z);
void DrawRect2(float x1, float y1, float x2, float y2);
void DrawRect2i(int x1, int y1, int x2, int y2);
// A rubber-band line in white on the window itself, not on the image.
void WindowLine2i(int x, int y);
// Text with its top-left corner one pixel above the current screen point,
// in the colour of fixed colour 6 of the current colour map.
void DrawTextAtCurrent(const char* text);

void SetPenColor(std::uint32_t color);
void SetClearBrush(std::uint32_t color);
// Fills the drawing area with a colour, which becomes the clear colour.
void ClearWindow(std::uint32_t color);
