/*
 * Draws into the off-screen image of the current context by software, pixel by pixel. A model
 * point is projected to the screen, segments are clipped to the drawing size and rasterized, and
 * PutPixel turns screen rows into image rows. Moves and draws hand on a current point, so a line
 * needs a move or draw before it to set its start. The model coordinates of that point live in the
 * context but its projection is shared by all contexts, so move again after making another context
 * current.
 */
#include "graphics/drawing_primitives.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/line_clip.h"
#include "graphics/matrix_stack.h"
#include "graphics/text_font.h"

namespace {

// The projection of the current point, shared by all contexts.
float screenX = 0, screenY = 0;

// A colour as written into an image: an index for 8-bit images, blue,
// green and red bytes for 24-bit ones.
struct PixelValue {
  // An 8-bit image uses bytes[0] alone.
  std::uint8_t bytes[3];
};

// Colours keep red in the low byte while 24-bit pixels start with blue, hence the shifts:
// 0x00FF8000 becomes the bytes FF, 80, 00.
PixelValue PixelOfColor(const NcImage& image, std::uint32_t color) {
  if (image.BitsPerPixel() == 8) return {{static_cast<std::uint8_t>(NearestColorIndex(color)), 0, 0}};
  return {{static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
           static_cast<std::uint8_t>(color)}};
}

PixelValue PixelOfIndex(const NcImage& image, unsigned index) {
  if (image.BitsPerPixel() == 8) return {{static_cast<std::uint8_t>(index), 0, 0}};
  return PixelOfColor(image, CurrentColorMap.Entry(index));
}

NcImage* TargetImage() {
  if (CurrentGraphicsContext == nullptr || CurrentGraphicsContext->memoryContext == nullptr) return nullptr;
  return CurrentGraphicsContext->memoryContext->bitmap;
}

// Dereferences the context and its memory context unchecked, so call it only after TargetImage has
// returned an image.
NcRasterOp TargetRasterOp() { return CurrentGraphicsContext->memoryContext->rasterOp; }

// Screen pixel (x, y from the top); pixels outside the image are dropped.
void PutPixel(NcImage& image, int x, int y, const PixelValue& value, NcRasterOp op) {
  // Image rows count from the bottom: in an image 100 rows high, screen row 0 is image row 99.
  // Contains must run before Row, as y may lie outside.
  const int row = image.Height() - 1 - y;
  if (!image.Contains(x, row)) return;
  const int size = image.BitsPerPixel() / 8;
  std::uint8_t* p = image.Row(row) + static_cast<std::size_t>(x) * size;
  // With XorPen the same pixel written twice returns to its old value, so a repeated line erases
  // itself.
  for (int i = 0; i < size; ++i) p[i] = op == NcRasterOp::XorPen ? p[i] ^ value.bytes[i] : value.bytes[i];
}

// Bresenham from (x0, y0) toward (x1, y1), leaving out the end pixel.
template <typename Plot>
void RasterizeLine(int x0, int y0, int x1, int y1, Plot plot) {
  // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1) the error
  // starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0) and (2, 1). Equal end points plot
  // nothing.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (x0 != x1 || y0 != y1) {
    plot(x0, y0);
    // Both tests must use this one value; the first changes error, and a diagonal step needs both
    // to pass.
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void SetCurrentPoint(float x, float y, float z, float sx, float sy) {
  float* p = CurrentGraphicsContext->currentPoint;
  p[0] = x, p[1] = y, p[2] = z;
  screenX = sx, screenY = sy;
}

// Projects an end point, clips the segment from the current screen point
// to it, and moves the current point there. The clipped segment, when
// anything is left, is in the out arguments.
bool AdvanceTo(float x, float y, float z, int& x0, int& y0, int& x1, int& y1) {
  float sx = 0, sy = 0;
  ProjectToScreen(x, y, z, &sx, &sy);
  // The old screen point has to be read before SetCurrentPoint overwrites it. It is stored
  // untruncated and truncated the same way as an end and as the next start, so joined lines meet
  // in one pixel.
  x0 = static_cast<int>(screenX), y0 = static_cast<int>(screenY);
  x1 = static_cast<int>(sx), y1 = static_cast<int>(sy);
  SetCurrentPoint(x, y, z, sx, sy);
  return ClipLine(x0, y0, x1, y1, CurrentGraphicsContext->drawingWidth, CurrentGraphicsContext->drawingHeight);
}

// Fills screen rows 0 to height - 1 and columns 0 to width - 1, as far as
// the image reaches.
void FillScreenRect(NcImage& image, int width, int height, const PixelValue& value) {
  const int columns = std::clamp(width, 0, image.Width());
  const int rows = std::clamp(height, 0, image.Height());
  const int size = image.BitsPerPixel() / 8;
  for (int y = 0; y < rows; ++y) {
    // Works from the top row down, so a height of 30 in an image of 100 rows fills image rows 99
    // to 70.
    std::uint8_t* p = image.Row(image.Height() - 1 - y);
    for (int x = 0; x < columns; ++x, p += size) std::copy_n(value.bytes, size, p);
  }
}

}  // namespace

void Move3(float x, float y, float z) {
  if (CurrentGraphicsContext == nullptr) return;
  float sx = 0, sy = 0;
  ProjectToScreen(x, y, z, &sx, &sy);
  SetCurrentPoint(x, y, z, sx, sy);
}

void Move2(float x, float y) { Move3(x, y, 0.0f); }
void Move2i(int x, int y) { Move3(static_cast<float>(x), static_cast<float>(y), 0.0f); }

void Draw3(float x, float y, float z) {
  if (CurrentGraphicsContext == nullptr) return;
  int x0, y0, x1, y1;
  // Runs before the image is looked up, so the current point moves even in a context without an
  // image.
  if (!AdvanceTo(x, y, z, x0, y0, x1, y1)) return;
  NcImage* image = TargetImage();
  if (image == nullptr) return;
  const PixelValue pen = PixelOfColor(*image, CurrentGraphicsContext->penColor);
  const NcRasterOp op = TargetRasterOp();
  RasterizeLine(x0, y0, x1, y1, [&](int px, int py) { PutPixel(*image, px, py, pen, op); });
}

void Draw2(float x, float y) { Draw3(x, y, 0.0f); }
void Draw2i(int x, int y) { Draw3(static_cast<float>(x), static_cast<float>(y), 0.0f); }

void Point3(float x, float y, float z) {
  NcImage* image = TargetImage();
  if (image == nullptr) return;
  float sx = 0, sy = 0;
  ProjectToScreen(x, y, z, &sx, &sy);
  // Tested before truncation, because a value such as -0.5 would truncate to 0 and show up in the
  // first column or row.
  if (sx < 0 || sx > CurrentGraphicsContext->drawingWidth || sy < 0 || sy > CurrentGraphicsContext->drawingHeight)
    return;
  PutPixel(*image, static_cast<int>(sx), static_cast<int>(sy),
           PixelOfColor(*image, CurrentGraphicsContext->penColor), TargetRasterOp());
}

// Each side leaves out its end pixel and the next side starts there, so adjoining sides do not
// plot a corner twice, which under XorPen would erase it. The current point ends at (x1, y1).
void DrawRect2(float x1, float y1, float x2, float y2) {
  Move2(x1, y1);
  Draw2(x1, y2);
  Draw2(x2, y2);
  Draw2(x2, y1);
  Draw2(x1, y1);
}

void DrawRect2i(int x1, int y1, int x2, int y2) {
  DrawRect2(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

void WindowLine2i(int x, int y) {
  if (CurrentGraphicsContext == nullptr) return;
  int x0, y0, x1, y1;
  // Shares the current point with the image lines, so it starts where the last move or draw ended
  // and moves that point as well.
  if (!AdvanceTo(static_cast<float>(x), static_cast<float>(y), 0.0f, x0, y0, x1, y1)) return;
  if (CurrentGraphicsContext->window != nullptr) CurrentGraphicsContext->window->DrawWhiteLine(x0, y0, x1, y1);
}

void DrawTextAtCurrent(const char* text) {
  NcImage* image = TargetImage();
  if (image == nullptr || text == nullptr || !TextFontReady()) return;
  const PixelValue ink = PixelOfIndex(*image, FixedColorIndex(6));
  const int top = static_cast<int>(screenY) - 1;
  int left = static_cast<int>(screenX);
  // Only left advances; the current point stays, so a second call without a move writes over the
  // first text.
  for (const char* c = text; *c != '\0'; ++c, left += kGlyphAdvance) {
    // The cast keeps characters above 127 from becoming negative numbers.
    const std::uint8_t* rows = GlyphRows(static_cast<unsigned char>(*c));
    for (int r = 0; r < kGlyphRows; ++r)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (rows[r] & (0x10 >> col)) PutPixel(*image, left + col, top + r, ink, NcRasterOp::CopyPen);
  }
}

// The colour is turned into a pixel value at each draw, so a later change of the colour map
// affects lines drawn after it.
void SetPenColor(std::uint32_t color) {
  if (CurrentGraphicsContext != nullptr) CurrentGraphicsContext->penColor = color;
}

void SetClearBrush(std::uint32_t color) {
  if (CurrentGraphicsContext != nullptr) CurrentGraphicsContext->brushColor = color;
}

void ClearWindow(std::uint32_t color) {
  if (CurrentGraphicsContext == nullptr) return;
  // The colours are recorded before the image is looked up, so they are kept even when there is
  // nothing to fill. The fill itself overwrites pixels whatever the raster operation is.
  CurrentGraphicsContext->clearColor = color;
  SetClearBrush(color);
  NcImage* image = TargetImage();
  if (image == nullptr) return;
  FillScreenRect(*image, CurrentGraphicsContext->drawingWidth, CurrentGraphicsContext->drawingHeight,
                 PixelOfColor(*image, color));
}
