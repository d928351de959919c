/*
 * Walks the engine's view list and calls SetupWindowDC for each view in turn.
 */
#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

void RedrawAllWindows() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SetupWindowDC(window, false);
}
