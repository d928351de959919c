// The cut of a turning motion: the stock turns about the world Z axis, and
// each flat profile of the tool (the insert's, then the holder's) sweeps an
// outline in the XZ plane that, revolved about the axis, is the volume it
// removes.
#pragma once

#include "verify/cut/cut_context.h"

struct ClMotion;
struct ClTool;
struct ProfileSegment;

// Cuts the motion from start to end with the insert and, unless the holder
// is hidden, the holder. A rapid move that takes the nose back along the
// insert's body cuts without the rapid-cut error.
void NcCutTurningMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                        ClMotion* end);
// Cuts one profile moved by (dx, dz) from the start record, as the cutting
// part or as the holder.
void NcCutTurningProfile(const NcCutContext& context, NcCutResult& found, double dx, double dz,
                         const ClMotion* start, const ProfileSegment* profile, bool cutting);
