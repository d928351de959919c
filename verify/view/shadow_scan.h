// The shadow test of light shading: whether material of the view's grid
// lies between a cell and the light.
#pragma once

#include "graphics/graphics_context.h"

// True when the ray from the top of cell (column, row) toward the view's
// light direction passes inside a segment of a cell it crosses before it
// leaves the view rectangle. A light nearly straight above casts none.
bool ScanTiltedView(const ViewGraphicsContext* view, int column, int row);
