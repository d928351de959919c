// The stock material a dexel grid holds: the depth of its segments that are
// no fixture's, summed over its cells, in the grid's own units.
#pragma once

struct ViewGraphicsContext;

double GridStockDepth(const ViewGraphicsContext* grid);
