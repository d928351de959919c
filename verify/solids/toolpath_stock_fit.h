// Default stock proposals from the extent of the loaded toolpath, written
// into the stock dialogs' values.
#pragma once

// ncEngine.boxCorners := the toolpath's extent (feed moves only, in the
// frame of the table turns), grown by the BboxOffset setting; a box of
// +-1 before the margin when no point counts.
void FitBoxToToolpath();
// ncEngine.cylinderValues := a Z-axis cylinder from the least to the
// greatest z of the toolpath, of diameter twice its greatest x.
void FitCylinderToToolpath();
