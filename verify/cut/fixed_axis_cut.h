// The cut of one straight motion with a fixed tool axis: each tool part is
// turned into the solid it sweeps (its front faces moved to the end point,
// its silhouette edges drawn out into side faces), handed to the sweep
// rasteriser in every view, and put back exactly as it was.
#pragma once

#include "verify/cut/cut_context.h"

struct ClMotion;
struct ClTool;
struct SolidFace;
struct ViewGraphicsContext;

// Whether the motion from start to end cuts as a rapid move: its end record
// is rapid and it is no straight retract along the tool axis. Every cut
// takes its rapid flag from here.
bool RapidMotionCuts(const ClTool* tool, const ClMotion* start, const ClMotion* end);

// Whether the parts whose every cut is an error (the holder and the part
// above the flutes) lie, at both poses of a fixed-axis motion, wholly
// farther up the axis than the material of every grid of the context
// reaches: no sweep of them can meet material.
bool NcErrorPartsOutOfReach(const NcCutContext& context, ClTool* tool, const ClMotion* start, const ClMotion* end);
// Cuts the motion from start to end in every view of the context.
void NcCutFixedAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                          ClMotion* end);
// The same with the small-move rule: per view, a motion of no whole pixel
// changes nothing, one or two pixels stamp the tool at the end point, more
// are swept.
void NcCutFixedAxisMotionAlt(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                             ClMotion* end);

// Sweeps one tool part along the unit direction (dx, dy, dz) over the
// length from the start record's tip, in every view (window none) or in
// one view.
void NcSweepToolSolid(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window, double dx,
                      double dy, double dz, double length, ClMotion* start, SolidFace* partSolid);

// Sweeps the tool's parts that the context cuts with from the start
// record's pose to the end record's tip, keeping the start record's axis,
// in every view; stamps them at the start pose when the tip stays. A part
// lying wholly farther than `reach` up the axis from the tip is left out.
// A rapid move as the context's motion is; the records' attributes are not
// read.
void NcSweepToolBetween(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                        ClMotion* end, float reach);

// Whether a cut takes the tip as moving from the start record to the end
// record: by more than 0.0001. NcSweepToolBetween stamps a tip that does not.
bool NcTipMoves(const ClMotion* start, const ClMotion* end);

// The motion's length in whole pixels in one view (rounded half up, the
// largest of the three image axes).
int NcMotionPixelLength(const NcCutContext& context, ViewGraphicsContext* window, ClMotion* end, ClMotion* start);
// Cuts what the tool occupies at the end point in one view.
void NcStampToolAtEnd(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window, ClTool* tool,
                      ClMotion* end);
