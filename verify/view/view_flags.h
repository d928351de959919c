// Switching a view's display options on and off.
#pragma once

#include <cstdint>

struct ViewGraphicsContext;

// Toggles the render flags of the mask (ViewFlag bits) and re-renders the
// whole view; the enhance and zoomed flags go to the render as asked for.
void ToggleViewFlag(ViewGraphicsContext* window, std::uint32_t mask);
