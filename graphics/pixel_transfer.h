// Window images and the pixel transfer between the engine's image rows and
// the image of the current graphics context. Rows of the engine count
// upward from the bottom of the image; PixelAddress counts from the top.
#pragma once

#include <cstdint>

#include "graphics/graphics_context.h"

// A new image for a view of width by height pixels (at most kMaxGridColumns
// by kMaxGridRows) at the depth of the colour mode; records its size and
// first pixel byte in the context. The caller selects it.
NcImage* CreateWindowBitmap(ViewGraphicsContext* context, int width, int height);
// Makes a new image of the context's bitmap size, selects it into its
// memory context and deletes the old one.
void ReplaceWindowBitmap(ViewGraphicsContext* context);
// ReplaceWindowBitmap for every context of a window list, after a change
// of the colour maps.
void RecreateViewBitmaps(ViewGraphicsContext* head);
// Selects the replaced image back, deletes the image and the memory context.
void FreeWindowBitmap(ViewGraphicsContext* context);

// Size and row stride of the current context's image.
int DibHeaderWidth();
int DibHeaderHeight();
int DibHeaderStride();
// Address of pixel (x, y from the top) of the current image, or null when
// it lies outside.
std::uint8_t* PixelAddress(int x, int y);

// Copies a block of w by h pixels (rows bottom first, each padded to a
// multiple of 4 bytes; one byte a pixel in 8-bit mode, blue, green, red in
// 24-bit mode) so that its top row lands on row y and its left column on
// column x. Pixels outside the image are dropped.
void CopyPixelBlock(const std::uint8_t* data, int w, int h, int x, int y);
// One row of n pixels to row y from column x.
void WritePixelRow(int n, const std::uint8_t* data, int x, int y);
// Stores a colour as a pixel: the index itself in 8-bit mode; in 24-bit
// mode blue, green, red of the current map's entry, or of the colour value
// itself when isColorValue is 1.
void StorePixelColor(std::uint8_t* destination, std::uint32_t color, int isColorValue);

// Called at the end of the engine's setup drawing and grid building.
void EmptyDrawHook();
