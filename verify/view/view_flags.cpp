/*
 * Flips the masked display bits first, since the redraw that follows chooses its path from them.
 */
#include "verify/view/view_flags.h"

#include "graphics/graphics_context.h"
#include "verify/view/view_images.h"

void ToggleViewFlag(ViewGraphicsContext* window, std::uint32_t mask) {
  if (window == nullptr) return;
  window->viewFlags ^= mask;
  DrawStockImage(window, mask == kViewEnhanced, mask == kViewZoomed, true, 0, 0, 0, 0);
}
