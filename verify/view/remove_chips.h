// Inspect > Remove chips and Remove fixtures: keeping only the material of
// a view's grid that is joined to a picked cell, and taking the fixtures
// out of a view.
#pragma once

struct Dexblock;
struct ViewGraphicsContext;

// Keeps the piece of stock joined to the first stock segment of cell
// (column, row, rows from the bottom) and discards every other piece of stock; fixtures
// stay. The verdict model does the same from the model point of that
// segment, its pieces joined as its own cells join them. Refused, with the
// reason reported, without a view, in a turned, zoomed or relit view, or
// without material at the cell. Returns 0.
int RemoveChips(ViewGraphicsContext* view, int column, int row);
// Frees every fixture segment of the view and of the verdict model, and
// redraws the view. Returns 0.
int RemoveFixtures(ViewGraphicsContext* view);

// Marks every stock segment joined to `segment` through the eight
// neighbours of each cell (overlapping in depth) within the view
// rectangle, painting each newly reached cell in the fill colour. False,
// with "Out of memory" reported, when the fill stack could not grow.
bool FloodMarkPart(ViewGraphicsContext* view, int column, int row, Dexblock* segment);
// Clears every mark of the view rectangle; with discard also frees every
// unmarked segment that is not fixture material. The segments freed.
int DiscardChips(ViewGraphicsContext* view, bool discard);
// Shrinks the view rectangle to the cells that still hold material; empty
// as (bitmap width, 0, bitmap height, 0).
void RecomputeViewRect(ViewGraphicsContext* view);
