#include "verify/run/motion_cuts.h"

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "verify/cut/cut_context.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/cut/multi_axis_cut.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/cut/turning_cut.h"
#include "verify/run/run_control.h"
#include "verify/view/cut_image.h"

namespace {

// The swept parts' memory, kept by the run from one motion to the next.
NcCutScratch cutScratch;

NcCutResult CarriedCutState() {
  NcCutResult found;
  found.lastCutKind = ncEngine.lastCutKind;
  found.subSteps = ncEngine.subSteps;
  return found;
}

void KeepCutResult(const NcCutResult& found) {
  NcEngineState& e = ncEngine;
  if (found.fixtureCut) e.errFixtureCut = 1;
  if (found.rapidCut) e.errRapidCut = 1;
  if (found.holderHit) e.errHolderHit = 1;
  if (found.aboveFlute) e.errAboveFlute = 1;
  e.lastCutKind = found.lastCutKind;
  e.subSteps = found.subSteps;
}

// Runs one cut with the engine's context and keeps what it found; the
// cut's own result.
template <class Cut>
auto RunCut(Cut cut) {
  NcCutContext context;
  NcFillCutContext(context);
  NcCutResult found = CarriedCutState();
  const auto result = cut(context, found);
  KeepCutResult(found);
  return result;
}

}  // namespace

void NcFillCutContext(NcCutContext& context) {
  const NcEngineState& e = ncEngine;
  context.image = NcViewCutImage();
  context.colors = &CurrentColorMap;
  context.views = e.viewList;
  context.displayUpdates = e.displayUpdates != 0;
  context.toolImagePass = e.toolImagePass != 0;
  context.recordSweepRect = e.recordSweepRect != 0;
  context.rapid = e.currentRapid != 0;
  context.holderHidden = e.holderHidden != 0;
  context.newMotion = e.newMotion != 0;
  context.tool = e.currentTool;
  context.motion = e.currentMotion;
  context.turningTolerance = e.settings.TurnToolTolr;
  context.scratch = &cutScratch;
}

void CutFixedAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  RunCut([&](const NcCutContext& context, NcCutResult& found) {
    NcCutFixedAxisMotion(context, found, tool, start, end);
    return true;
  });
}

void CutFixedAxisMotionAlt(ClTool* tool, ClMotion* start, ClMotion* end) {
  RunCut([&](const NcCutContext& context, NcCutResult& found) {
    NcCutFixedAxisMotionAlt(context, found, tool, start, end);
    return true;
  });
}

void CutMultiAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  RunCut([&](const NcCutContext& context, NcCutResult& found) {
    NcCutMultiAxisMotion(context, found, tool, start, end);
    return true;
  });
}

void SweepMotionAllWindows() {
  const bool finished = RunCut(
      [](const NcCutContext& context, NcCutResult& found) { return NcSweepMotionAllWindows(context, found); });
  ClMotion* motion = ncEngine.currentMotion;
  if (finished && ncEngine.toolImagePass) TrackCutErrors(motion, motion != nullptr ? motion->next : nullptr);
}

void CutTurningMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  RunCut([&](const NcCutContext& context, NcCutResult& found) {
    NcCutTurningMotion(context, found, tool, start, end);
    return true;
  });
}

void CutTurningProfile(double dx, double dz, const ClMotion* start, const ProfileSegment* profile, bool cutting) {
  RunCut([&](const NcCutContext& context, NcCutResult& found) {
    NcCutTurningProfile(context, found, dx, dz, start, profile, cutting);
    return true;
  });
}

bool SweepRasterize(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    const float* frame, pslist* a, pslist* b, bool turning) {
  return RunCut([&](const NcCutContext& context, NcCutResult& found) {
    return SweepRasterizeWith(context, found, NcCurrentSweepSettings(context, window), window, x, y, z, i, j, k,
                              frame, a, b, turning);
  });
}

bool SweepToolImage(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    pslist* a, pslist* b, bool turning) {
  NcCutContext context;
  NcFillCutContext(context);
  return NcSweepToolImage(context, window, x, y, z, i, j, k, a, b, turning);
}
