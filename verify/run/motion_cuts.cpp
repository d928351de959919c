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
#include "verify/view/view_image_calls.h"

namespace {

// The swept parts' memory, kept by the run from one motion to the next.
NcCutScratch cutScratch;

// One cut's context and what it found, the cut state it carries included.
struct EngineCut {
  NcCutContext context;
  NcCutResult found;
};

EngineCut BeginEngineCut() {
  EngineCut cut;
  NcFillCutContext(cut.context);
  cut.found.lastCutKind = ncEngine.lastCutKind;
  cut.found.subSteps = ncEngine.subSteps;
  return cut;
}

// Gives the engine what the cut found.
void EndEngineCut(const EngineCut& cut) {
  NcEngineState& e = ncEngine;
  const NcCutResult& found = cut.found;
  if (found.fixtureCut) e.errFixtureCut = 1;
  if (found.rapidCut) e.errRapidCut = 1;
  if (found.holderHit) e.errHolderHit = 1;
  if (found.aboveFlute) e.errAboveFlute = 1;
  e.lastCutKind = found.lastCutKind;
  e.subSteps = found.subSteps;
}

}  // namespace

void NcFillCutContext(NcCutContext& context) {
  const NcEngineState& e = ncEngine;
  context.image = NcViewImageCalls();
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
  EngineCut cut = BeginEngineCut();
  NcCutFixedAxisMotion(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void CutFixedAxisMotionAlt(ClTool* tool, ClMotion* start, ClMotion* end) {
  EngineCut cut = BeginEngineCut();
  NcCutFixedAxisMotionAlt(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void CutMultiAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  EngineCut cut = BeginEngineCut();
  NcCutMultiAxisMotion(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void SweepMotionAllWindows() {
  EngineCut cut = BeginEngineCut();
  const bool finished = NcSweepMotionAllWindows(cut.context, cut.found);
  EndEngineCut(cut);
  ClMotion* motion = cut.context.motion;
  if (finished && cut.context.toolImagePass) TrackCutErrors(motion, motion != nullptr ? motion->next : nullptr);
}

void CutTurningMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  EngineCut cut = BeginEngineCut();
  NcCutTurningMotion(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void CutTurningProfile(double dx, double dz, const ClMotion* start, const ProfileSegment* profile, bool cutting) {
  EngineCut cut = BeginEngineCut();
  NcCutTurningProfile(cut.context, cut.found, dx, dz, start, profile, cutting);
  EndEngineCut(cut);
}

bool SweepRasterize(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    const float* frame, pslist* a, pslist* b, bool turning) {
  EngineCut cut = BeginEngineCut();
  const bool swept = SweepRasterizeWith(cut.context, cut.found, NcCurrentSweepSettings(cut.context, window), window,
                                        x, y, z, i, j, k, frame, a, b, turning);
  EndEngineCut(cut);
  return swept;
}

bool SweepToolImage(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    pslist* a, pslist* b, bool turning) {
  NcCutContext context;
  NcFillCutContext(context);
  return NcSweepToolImage(context, window, x, y, z, i, j, k, a, b, turning);
}
