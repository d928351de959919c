// Coincidence checks of consecutive motions.
#pragma once

struct ClMotion;

// Marks whether the end motion stays at the start motion's point and axis;
// true when the move changes the tool axis and needs multi-axis cutting.
bool TestMoveUnchanged(ClMotion* start, ClMotion* end);
// After a toolpath is read: marks every motion that stays at its start's
// point or axis. False without toolpath or window.
bool CheckToolpathCoincidence();
