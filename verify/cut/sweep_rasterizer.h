// The sweep rasteriser: scan-converts the solids that a tool part sweeps in
// one motion through a view's grid and removes the enclosed depth spans
// from the cells. New faces take the class of the cut (the cut colour, or
// the error class), the tool surface's shade and the motion number; cuts
// into fixtures, rapid cuts and cuts with the holder or above the flute
// raise the engine's cut-error flags. While the tool image pass is on, the
// same pass draws the tool into the view's image.
#pragma once

struct ViewGraphicsContext;
struct pslist;

// Sweeps the solids of lists a and b (either may be empty) placed at image
// position (x, y, z): a solid's local point p goes to
// scale * (p.x u + p.y axis + p.z w) + position with the frame rows u,
// axis, w. Without a frame one is built about the axis (i, j, k), about
// the view's turning reference when `turning` is set. False when a node
// was not available; the cells changed so far stay changed.
bool SweepRasterize(ViewGraphicsContext* window, double x, double y, double z, double i, double j,
                    double k, const float* frame, pslist* a, pslist* b, bool turning);

// Draws the tool image of lists a and b at (x, y, z) about the axis into
// the view's image, leaving its grid and the cut-error flags alone.
bool SweepToolImage(ViewGraphicsContext* window, double x, double y, double z, double i, double j,
                    double k, pslist* a, pslist* b, bool turning);
