/*
 * Walks the engine's linked view list, calling SetupWindowDC with false for each view.
 */
#include "app/graphics_context.h"
#include "verify/engine_state.h"
#include "verify/view_drawing.h"
#include "verify/view_images.h"

void RedrawAllWindows() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SetupWindowDC(window, false);
}
