// The cut of a turning motion: the stock turns about the world Z axis, and
// each flat profile of the tool (the insert's, then the holder's) sweeps an
// outline in the XZ plane that, revolved about the axis, is the volume it
// removes.
#pragma once

#include <vector>

#include "verify/cut/cut_context.h"

struct ClMotion;
struct ClTool;
struct ProfileSegment;
struct pslist;

// The solids that a turning motion's profiles sweep, revolved about the
// spindle axis: built once, they are cut in the verdict model's grids and
// in the views alike. Freed with it.
struct NcTurningSweep {
  NcTurningSweep() = default;
  ~NcTurningSweep();
  NcTurningSweep(const NcTurningSweep&) = delete;
  NcTurningSweep& operator=(const NcTurningSweep&) = delete;

  std::vector<pslist*> insert;  // the insert's
  std::vector<pslist*> holder;  // the holder's
};

// Revolves what the tool's insert profiles and, with `withHolder`, its
// holder profiles sweep from start to end, to the chord tolerance of the
// profiles' arcs. A chain whose solid could not be had is left out; a
// motion too short to cut sweeps none.
void NcBuildTurningSweep(float tolerance, const ClTool* tool, const ClMotion* start, const ClMotion* end,
                         bool withHolder, NcTurningSweep& sweep);
// Cuts the motion from start to end with the swept solids of the insert
// and, unless the holder is hidden, of the holder. A rapid move that takes
// the nose back along the insert's body cuts without the rapid-cut error.
void NcCutTurningSweep(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start, ClMotion* end,
                       const NcTurningSweep& sweep);
// Cuts one profile moved by (dx, dz) from the start record, as the cutting
// part or as the holder.
void NcCutTurningProfile(const NcCutContext& context, NcCutResult& found, double dx, double dz,
                         const ClMotion* start, const ProfileSegment* profile, bool cutting);
