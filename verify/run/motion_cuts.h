// The cuts as the run calls them: each takes its context from the engine's
// state and gives back to it the errors it raised and the cut state it
// carries from one motion to the next.
#pragma once

struct ClMotion;
struct ClTool;
struct NcCutContext;
struct ProfileSegment;
struct ViewGraphicsContext;
struct pslist;

// The context of a cut in the engine's present state.
void NcFillCutContext(NcCutContext& context);

// Cuts the motion from start to end with a fixed tool axis in every view.
void CutFixedAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end);
// The same with the small-move rule.
void CutFixedAxisMotionAlt(ClTool* tool, ClMotion* start, ClMotion* end);
// Cuts a motion whose tool axis turns, or leaves subSteps to sweep.
void CutMultiAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end);
// Sweeps the next sub-step of the current motion in every view; while the
// tool image pass is on, a finished sub-step's errors are followed.
void SweepMotionAllWindows();
// Cuts a turning motion.
void CutTurningMotion(ClTool* tool, ClMotion* start, ClMotion* end);
// Cuts one turning profile moved by (dx, dz) from the start record.
void CutTurningProfile(double dx, double dz, const ClMotion* start, const ProfileSegment* profile, bool cutting);
// Sweeps the solids of lists a and b placed at (x, y, z) through one view.
bool SweepRasterize(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    const float* frame, pslist* a, pslist* b, bool turning);
// Draws the tool image of lists a and b at (x, y, z) into one view's image.
bool SweepToolImage(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    pslist* a, pslist* b, bool turning);
