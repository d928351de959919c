// The cut of a motion whose tool axis changes between its two records.
// A plain ball-end cutter is cut at once through the envelope it sweeps;
// any other tool is stamped at interpolated poses, one sub-step per call,
// as many as the motion's largest movement in pixels in any view needs.
// The verdict model's grids sweep such a tool at once, each sub-step's
// pose with its own fixed axis over the tips about it.
#pragma once

#include <cstdint>

#include "verify/cut/cut_context.h"

struct ClMotion;
struct ClTool;
struct pslist;

// Cuts the whole motion, or leaves in found.subSteps the number of
// sub-steps that NcSweepMotionAllWindows sweeps one call at a time. With no
// view, or in the verdict model's grids, the motion is finished at once.
void NcCutMultiAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                          ClMotion* end);
// Sweeps the next sub-step of the context's motion with its tool in every
// view; decrements found.subSteps first. The last sub-step also stamps the
// end pose unless the next motion goes on cutting with a turning axis (its
// first sub-step stamps it then). False when the sub-step was left
// unfinished (no tool, or the rasteriser ran out of nodes).
bool NcSweepMotionAllWindows(const NcCutContext& context, NcCutResult& found);
// The sub-steps in which the verdict model's grids sweep the tool from the
// start record's pose to the end record's: as many as keep the tool's
// points that can meet the grids' material within a quarter cell of the
// paths the motion gives them. 0 when a record has no axis.
std::int32_t NcModelSubSteps(const NcCutContext& context, ClTool* tool, const ClMotion* start, const ClMotion* end);
// The ball-end path: stamps the tool at the start pose, rasterises the
// envelope, stamps the tool at the end pose. False when no envelope could
// be built (nothing cut).
bool NcSweepMultiAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                            ClMotion* end, pslist* owner);
