#include "verify/run/motion_cuts.h"

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "verify/cut/cut_context.h"
#include "verify/cut/exact_fixture_cut.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/cut/multi_axis_cut.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/cut/turning_cut.h"
#include "verify/cut/verdict_model.h"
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

// The cut of the views: with the verdict model built, the motion's errors
// are the model's and the views only colour them, but for a motion near a
// fixture the model does not see.
EngineCut BeginEngineCut() {
  EngineCut cut;
  NcFillCutContext(cut.context);
  const NcVerdictModel* model = VerdictModelToCut();
  if (model != nullptr && !model->viewsDecide) cut.context.verdict = &model->motion;
  cut.found.lastCutKind = ncEngine.lastCutKind;
  cut.found.subSteps = ncEngine.subSteps;
  return cut;
}

// Gives the engine what the cut found: the errors the verdict decided for
// the motion, or the views' own without the model.
void EndEngineCut(const EngineCut& cut) {
  NcEngineState& e = ncEngine;
  const NcCutResult& found = cut.context.verdict != nullptr ? *cut.context.verdict : cut.found;
  if (found.fixtureCut) e.errFixtureCut = 1;
  if (found.rapidCut) e.errRapidCut = 1;
  if (found.holderHit) e.errHolderHit = 1;
  if (found.aboveFlute) e.errAboveFlute = 1;
  e.lastCutKind = cut.found.lastCutKind;
  e.subSteps = cut.found.subSteps;
}

// The cut of a motion in the verdict model's grids from the cut state the
// model carries; a split motion's sub-steps are swept at once. The grids'
// multi-axis poses are kept as they were unless `keep` is set.
template <class Cut>
NcCutResult SweepVerdictGrids(const NcCutContext& context, NcVerdictModel& model, bool keep, Cut cut) {
  struct Poses {
    float tip[3], axis[3];
  } poses[NcVerdictModel::kMostGrids];
  for (int i = 0; i < model.gridCount; ++i) {
    std::copy(model.grids[i].cachedTip, model.grids[i].cachedTip + 3, poses[i].tip);
    std::copy(model.grids[i].cachedUnitAxis, model.grids[i].cachedUnitAxis + 3, poses[i].axis);
  }
  NcCutResult found;
  found.lastCutKind = model.lastCutKind;
  cut(context, found, context.tool);
  while (found.subSteps > 0 && NcSweepMotionAllWindows(context, found)) {
  }
  if (!keep)
    for (int i = 0; i < model.gridCount; ++i) {
      ViewGraphicsContext& grid = model.grids[i];
      std::copy(poses[i].tip, poses[i].tip + 3, grid.cachedTip);
      std::copy(poses[i].axis, poses[i].axis + 3, grid.cachedUnitAxis);
    }
  return found;
}

// Cuts the motion in the verdict model, when it is built, before any view:
// the cut is given the model's grids alone and draws nothing. The errors
// are decided first by a look with the tool's milling parts drawn in by
// the float slack (the holder and the part above the flutes only, for a
// feed move that no fixture is near), then the whole tool cuts. What the
// look found becomes the motion's verdict (a turning cut's own, whose
// parts are made from profiles as it cuts). A fixed-axis feed that can
// raise no error is held back with the feeds it carries on along their
// line; any other motion cuts the held feeds first.
template <class Cut>
void CutVerdictModel(NcCutKind kind, ClTool* engineTool, const ClMotion* start, const ClMotion* end, Cut cut) {
  NcVerdictModel* model = VerdictModelToCut();
  if (model == nullptr) return;
  ClTool* tool = VerdictTool(*model, engineTool);
  // Only a fixed axis bounds the parts' reach: any other motion may come near anything.
  ClTool* fixedTool = kind == kNcCutFixedAxis ? tool : nullptr;
  model->viewsDecide = NearUnseenFixtures(*model, fixedTool, start, end);
  const bool nearFixtures = NearFixtures(*model, fixedTool, start, end);
  NcCutContext context;
  NcFillCutContext(context);
  context.tool = tool;
  // Every grid takes a split motion: it goes on from the pose each kept.
  context.views = VerdictGridsToCut(*model, nearFixtures);
  const bool milling = kind != kNcCutTurning;
  // The display options are the views': the model cuts with the whole tool.
  context.displayUpdates = context.toolImagePass = context.recordSweepRect = context.holderHidden = false;
  context.noViews = true;
  if (kind == kNcCutMultiAxis) context.modelSubSteps = NcModelSubSteps(context, tool, start, end);
  NcCutResult decided;
  const bool rapid = kind == kNcCutFixedAxis ? RapidMotionCuts(tool, start, end) : context.rapid;
  NcCutContext look = context;
  look.probe = true;
  look.errorPartsOnly = !rapid && !nearFixtures;
  // A feed move that no fixture is near, with neither holder nor shank
  // or with a fixed axis that keeps them beyond the material's reach, can
  // raise no error. A program read as it runs frees a finished tool group:
  // its feeds are not held.
  const bool errorless =
      look.errorPartsOnly && (tool->holderSolids == nullptr ||
                              (kind == kNcCutFixedAxis && NcErrorPartsOutOfReach(look, tool, start, end)));
  if (kind == kNcCutFixedAxis && errorless && ncEngine.runTimeRead == 0) {
    HoldFeed(*model, context, tool, start, end);
    model->motion = NcCutResult{};
    return;
  }
  if (model->heldFeeds.held) {
    CutHeldFeeds(*model);
    context.views = VerdictGridsToCut(*model, nearFixtures);
  }
  // The fixtures whose material the deciding sweep meets are left to the
  // grids from now on, as they know the gouge; those it only came near are
  // not (nor, for a motion the exact check takes, those whose material it
  // met only beside a face they share with another). A turning cut decides
  // as it cuts. A motion no fixture is near meets none.
  NcFixtureMeets* meets = nearFixtures ? WatchUncutFixtures(*model, context.views) : nullptr;
  if (milling && !errorless) {
    NcSlackShrunkTool shrunk(tool, model->cellSize, kind == kNcCutMultiAxis);
    look.fixtureMeets = meets;
    decided = SweepVerdictGrids(look, *model, false, cut);
  }
  if (!milling) context.fixtureMeets = meets;
  const NcCutResult found = SweepVerdictGrids(context, *model, true, cut);
  if (!milling) decided = found;
  // A fixed-axis motion near a fixture no motion has cut is also checked
  // on the fixture's faces, for a chip that falls between the samples;
  // where the views decide, for the fixtures it cuts.
  if (kind == kNcCutFixedAxis)
    FindExactFixtureCut(*model, engineTool, start, end, rapid, meets, decided);
  else if (meets != nullptr)
    GiveUpMetFixtures(*model, *meets);
  model->lastCutKind = found.lastCutKind;
  model->motion = NcCutResult{};
  model->motion.fixtureCut = decided.fixtureCut;
  model->motion.rapidCut = decided.rapidCut;
  model->motion.holderHit = decided.holderHit;
  model->motion.aboveFlute = decided.aboveFlute;
}

// Whether the verdict model cuts the motion as a fixed-axis one: no motion
// of the program turns the axis, or this one turns it by no more than the
// float slack.
bool ModelAxisStays(ClTool* tool, const ClMotion* start, const ClMotion* end) {
  if (start->sameAxis || !ncEngine.multiAxis) return true;
  const NcVerdictModel* model = VerdictModelToCut();
  return model != nullptr && NcAxisStays(*model, tool, start, end);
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
  CutVerdictModel(kNcCutFixedAxis, tool, start, end,
                  [&](const NcCutContext& context, NcCutResult& found, ClTool* verdictTool) {
                    NcCutFixedAxisMotion(context, found, verdictTool, start, end);
                  });
  EngineCut cut = BeginEngineCut();
  NcCutFixedAxisMotion(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void CutFixedAxisMotionAlt(ClTool* tool, ClMotion* start, ClMotion* end) {
  // The small-move rule saves the views' pixels; the model is cut whole.
  CutVerdictModel(kNcCutFixedAxis, tool, start, end,
                  [&](const NcCutContext& context, NcCutResult& found, ClTool* verdictTool) {
                    NcCutFixedAxisMotion(context, found, verdictTool, start, end);
                  });
  EngineCut cut = BeginEngineCut();
  NcCutFixedAxisMotionAlt(cut.context, cut.found, tool, start, end);
  EndEngineCut(cut);
}

void CutMultiAxisMotion(ClTool* tool, ClMotion* start, ClMotion* end) {
  // The continuous tool display steps every motion in the views; the model
  // sweeps one whose tool axis stays as the fixed-axis cut does.
  if (start != nullptr && ModelAxisStays(tool, start, end))
    CutVerdictModel(kNcCutFixedAxis, tool, start, end,
                    [&](const NcCutContext& context, NcCutResult& found, ClTool* verdictTool) {
                      NcCutFixedAxisMotion(context, found, verdictTool, start, end);
                    });
  else
    CutVerdictModel(kNcCutMultiAxis, tool, start, end,
                    [&](const NcCutContext& context, NcCutResult& found, ClTool* verdictTool) {
                      NcCutMultiAxisMotion(context, found, verdictTool, start, end);
                    });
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
  // The model cuts with the holder however the views show it: the solids
  // are revolved once, the holder's when either cuts with it.
  NcTurningSweep sweep;
  const bool withHolder = VerdictModelToCut() != nullptr || ncEngine.holderHidden == 0;
  NcBuildTurningSweep(ncEngine.settings.TurnToolTolr, tool, start, end, withHolder, sweep);
  CutVerdictModel(kNcCutTurning, tool, start, end,
                  [&](const NcCutContext& context, NcCutResult& found, ClTool* verdictTool) {
                    NcCutTurningSweep(context, found, verdictTool, start, end, sweep);
                  });
  EngineCut cut = BeginEngineCut();
  NcCutTurningSweep(cut.context, cut.found, tool, start, end, sweep);
  EndEngineCut(cut);
}

void CutTurningProfile(double dx, double dz, const ClMotion* start, const ProfileSegment* profile, bool cutting) {
  EngineCut cut = BeginEngineCut();
  cut.context.verdict = nullptr;  // a part of a motion, cut in the views alone, raises its own errors
  NcCutTurningProfile(cut.context, cut.found, dx, dz, start, profile, cutting);
  EndEngineCut(cut);
}

bool SweepRasterize(ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                    const float* frame, pslist* a, pslist* b, bool turning) {
  EngineCut cut = BeginEngineCut();
  cut.context.verdict = nullptr;  // one sweep in one view raises its own errors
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
