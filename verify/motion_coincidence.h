// Coincidence checks of consecutive motions.
#pragma once

struct ClMotion;

// Marks whether the end motion stays at the start motion's point and axis;
// true when the move changes the tool axis and needs multi-axis cutting.
bool TestMoveUnchanged(ClMotion* start, ClMotion* end);
