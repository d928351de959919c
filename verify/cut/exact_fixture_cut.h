// The verdict model's exact check of a fixed-axis motion against the
// fixtures: a chip of fixture material thin along two axes at once (a
// ball's rapid ending a little way into a clamp's edge) can fall between
// every sample of the grids, so the motions that come near a fixture no
// motion has cut yet are also checked on the fixture's own faces with the
// true round cutting part and shank, drawn in by the float slack. The
// check only adds a fixture cut the grids missed. Once a motion has removed
// a fixture's material (the check met its faces, or the grids met fixture
// material about its box and the tool reached into it), the grids alone
// decide the motions near it: they know the gouge it made, which a motion
// back through it must not report again. A motion that only came near a
// fixture, or cut another beside it, leaves it to the check.
#pragma once

#include "verify/cut/verdict_model.h"

struct pslist;

// Keeps in the model the fixtures' faces of the solids list that are flat
// and convex, each fixture's own, none cut yet. A face with a hole, bent
// or concave is left to the grids; its corners only widen its fixture's
// box.
void KeepFixtureFaces(NcVerdictModel& model, const pslist* solids);

// Raises in `decided` the errors of the fixed-axis motion from start to
// end that the exact check finds, and counts each fixture it finds cut as
// cut: a fixture cut where the tool's cutting part or shank, drawn in by
// 0.02 of a cell all round, meets a kept face of a fixture no motion has
// cut; with it a rapid cut for a motion that cuts as a rapid (`rapid`), a
// cut above flute length for the shank. Of the fixtures whose material the
// grids met (`meets`, none when they met none), it counts as cut those the
// parts reach into; all of them where it cannot take the motion.
void FindExactFixtureCut(NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end, bool rapid,
                         const NcFixtureMeets* meets, NcCutResult& decided);

// The model's record of the fixture material that a cut of the grids
// (linked through next) meets, laid for the fixtures no motion has cut;
// none when every fixture is cut or none is kept.
NcFixtureMeets* WatchUncutFixtures(NcVerdictModel& model, const ViewGraphicsContext* grids);
// Counts the fixtures whose material the cut met as cut.
void GiveUpMetFixtures(NcVerdictModel& model, const NcFixtureMeets& meets);

// Sets each kept fixture's box from its faces' corners, after they moved
// with a turn of the table.
void BoxFixtureFaces(NcVerdictModel& model);
