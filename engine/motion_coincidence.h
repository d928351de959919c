// Coincidence checks of consecutive motions.
#pragma once

struct ClMotion;

// Marks whether the end motion stays at the start motion's point and axis;
// true when the move changes the tool axis and needs multi-axis cutting.
bool TestMoveUnchanged(ClMotion* start, ClMotion* end);
// After a toolpath is read: marks every motion that stays at its start's
// point or axis, and switches multi-axis cutting on when a motion turns
// the tool axis. False without toolpath.
bool CheckToolpathCoincidence();
