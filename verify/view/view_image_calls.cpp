/*
 * Bundles the view's pixel format, shading and row writing into one table of function pointers.
 */
#include "verify/view/view_image_calls.h"

#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "verify/view/cell_shading.h"

namespace {

// The row goes to the view's own image whichever view is current.
void WriteViewRow(ViewGraphicsContext* window, int n, const std::uint8_t* data, int x, int y) {
  // WritePixelRow takes no window, so the current context is switched for the call and then
  // restored.
  ViewGraphicsContext* current = CurrentGraphicsContext;
  CurrentGraphicsContext = window;
  WritePixelRow(n, data, x, y);
  CurrentGraphicsContext = current;
}

}  // namespace

NcViewImage NcViewImageCalls() {
  NcViewImage image;
  // Pixel size and background are copied as values when the table is made.
  image.pixelBytes = NcPixelBytes();
  image.backgroundCode = NcBackgroundCode();
  image.fillBackground = &NcFillBackground;
  image.shadeCellRow = &NcShadeCellRow;
  image.prepareShading = &NcPrepareCellShading;
  image.cellCode = &NcShownCellCode;
  image.writeRow = &WriteViewRow;
  return image;
}
