// Selection in the graphics windows by a small pick box round a click or a
// dragged rectangle: solids whose projected edges cross the box, and the
// cutter motions the simulation uses. Mouse positions are window pixels
// with rows from the top; phases are kNcMouseDown, Move and Up
// (rubber_band.h).
#pragma once

struct SolidFace;
struct ViewGraphicsContext;

// Down stores the click; up selects the first solid of the solids list
// whose edges cross the pick box round the click, or else notes whether a
// motion lies under it (the toolpath then counts as selected).
void PickSolids(ViewGraphicsContext* window, int x, int y, int phase);
// Whether an edge of the solid, projected in the current pick projection,
// meets the pick box.
bool SolidCrossesPickBox(const SolidFace* solid);
// Whether a motion segment of the toolpath meets the pick box.
bool PickMotions();
// Whether the pixel segment meets the pick box.
bool ClipSegmentToBox(int x0, int y0, int x1, int y1);
// The rubber band of the CL range command: the motions whose segments meet
// the dragged rectangle become the active ones; when none does, all stay
// active.
void RubberBandSelect(ViewGraphicsContext* window, int x, int y, int phase);

// Sets the pick box (inclusive pixel bounds, rows from the bottom) and the
// view whose projection the picks use.
void SetPickBox(ViewGraphicsContext* window, int xMin, int xMax, int yMin, int yMax);
