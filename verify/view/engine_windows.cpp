/*
 * Maintains the engine's pointers to view windows: the linked list of views and the windows held
 * for focus, section and picking.
 */
#include "verify/view/engine_windows.h"

#include "engine/engine_state.h"
#include "graphics/graphics_context.h"

void NcLinkViewWindow(ViewGraphicsContext* window) {
  // New windows go to the front, so list walks meet the latest first.
  window->next = ncEngine.viewList;
  ncEngine.viewList = window;
}

void NcSetFocusWindow(ViewGraphicsContext* window) {
  ncEngine.focusWindow = window;
  ncEngine.sectionWindow = window;
}

void NcSetSectionWindow(ViewGraphicsContext* window) { ncEngine.sectionWindow = window; }

// Clears the held pointers alone; the view list is not changed.
void NcForgetWindow(const ViewGraphicsContext* window) {
  for (ViewGraphicsContext** held : {&ncEngine.pickWindow, &ncEngine.focusWindow, &ncEngine.sectionWindow})
    if (*held == window) *held = nullptr;
}
