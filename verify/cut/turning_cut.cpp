#include "verify/cut/turning_cut.h"

#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "engine/arc_steps.h"
#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/cut/turning_outline.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/image_transform.h"

namespace {

constexpr float kNoMotion = 1e-8f;
constexpr float kTriangleNoseAngle = 60.0f;
constexpr float kSquareHalfAngle = 45.0f;
constexpr float kRadialOnly = 0.0001f;

// Whether a rapid move in the unit direction (mx, mz) of the XZ plane
// could cut with the insert: false only when the move takes the nose
// back along the insert's body, the way it left its cut (the cone of the
// nose angle about the mount direction, where the body lies, for a
// diamond, a triangle or a square; straight out along +X for a groove
// insert, whose body stands above its nose). A round insert cuts all
// round, and a form insert has no known nose: any rapid of theirs may cut.
bool RapidMayCut(const ClCutter* insert, float mx, float mz) {
  if (insert == nullptr) return false;
  const float angle = static_cast<float>(std::atan2(mz, mx) * 180.0 / std::numbers::pi);
  const auto within = [angle, insert](float half) {
    return insert->mountAngle - half < angle && angle < insert->mountAngle + half;
  };
  switch (insert->kind) {
    case kClInsertDiamond: return !within(insert->noseAngle / 2);
    case kClInsertTriangle: return !within(kTriangleNoseAngle / 2);
    case kClInsertSquare: return !within(kSquareHalfAngle);
    case kClInsertGroove: return !(mx > 0.0f && std::fabs(mz) < kRadialOnly);
    default: return true;
  }
}

// The profile's segments, flagged ones left out, with each arc the
// outline sweeps (types 5 and 7) broken into its chords, linked in order.
// An arc keeps the chords of the whole arc whichever part of it a motion
// leads with, so that every outline of the tool is made of the same
// chords: a sweep back over a surface that a cut left meets that
// surface, not chords of its own a little outside it.
std::vector<ProfileSegment> ChordedProfile(float tolerance, const ProfileSegment* profile) {
  std::vector<ProfileSegment> chords;
  const auto add = [&chords](const double from[2], const double to[2]) {
    if (from[0] != to[0] || from[1] != to[1])
      chords.push_back(ProfileSegment{nullptr, nullptr, {from[0], from[1]}, {to[0], to[1]}, {0, 0},
                                      kProfileSlopedLine, 0, 0});
  };
  for (const ProfileSegment* s = profile; s != nullptr; s = s->next) {
    if (s->flag != 0) continue;
    if (s->type != kProfileCounterClockwiseAxisArc && s->type != kProfileInsertArc) {
      chords.push_back(*s);
      continue;
    }
    double from[2] = {s->start[0], s->start[1]};
    NcForEachChordPoint(NcProfileSegmentArc(*s), tolerance, [&](double x, double y) {
      const double to[2] = {x, y};
      add(from, to);
      from[0] = x, from[1] = y;
      return true;
    });
    add(from, s->end);
  }
  for (std::size_t i = 0; i < chords.size(); ++i) chords[i].next = i + 1 < chords.size() ? &chords[i + 1] : nullptr;
  return chords;
}

// The chain's points as (radius, height) about the Z axis: the first
// start, then each piece's end.
bool RevolverChain(const NcTurnChain& chain, const ClMotion* start, NcPointChain& points) {
  const double x0 = start->tip[0], z0 = start->tip[2];
  const auto add = [&](double x, double y) { return points.Add(x0 + y, z0 + x) != nullptr; };
  if (!add(chain.front().start[0], chain.front().start[1])) return false;
  for (const NcTurnPiece& piece : chain)
    if (!add(piece.end[0], piece.end[1])) return false;
  return true;
}

// The frame that stands a solid of revolution built about its local y
// axis on the world Z axis of the view.
bool TurningFrame(const ViewGraphicsContext* window, float frame[16]) {
  const float* m = window->imageTransform;
  float axis[3] = {m[8], m[9], m[10]};
  float reference[3] = {-m[4], -m[5], -m[6]};
  const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (!(length > 0)) return false;
  for (float& v : axis) v /= length;
  if (window->flippedView)
    for (int i : {0, 2}) axis[i] = -axis[i], reference[i] = -reference[i];
  return BuildAxisFrame(false, axis[0], axis[1], axis[2], reference, frame);
}

// The solid of one chain of chords revolved about the spindle axis, as the
// insert (cutting) or the holder; none when memory ran out.
pslist* RevolvedChain(const ClMotion* start, const NcTurnChain& chain, bool cutting) {
  pslist* node = NcNewToolNode(cutting ? kNcSolidCutting : kNcSolidHolder);
  if (node == nullptr) return nullptr;
  NcPointChain points;
  const bool built = RevolverChain(chain, start, points);
  node->primitive = points.first;
  if (built && RevolveProfileRing(points.first, node, false, 0)) return node;
  FreeSolid(node);
  return nullptr;
}

// Rasterises one chain, revolved about the spindle axis by RevolvedChain,
// in every view as the insert or the holder it was revolved as.
void TurningSweepCore(const NcCutContext& context, NcCutResult& found, bool rapid, const ClMotion* start,
                      pslist* node) {
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    MakeCurrentWindow(w);
    double position[3], axis[3];
    NcImagePoint(w, start->tip, true, position);
    NcImagePoint(w, start->axis, false, axis);
    for (int i = 0; i < 3; ++i) {
      w->cachedToolPosition[i] = static_cast<float>(position[i]);
      w->cachedToolAxis[i] = static_cast<float>(axis[i]);
    }
    float frame[16];
    const float* m = w->imageTransform;
    NcSweepSettings settings = NcCurrentSweepSettings(context, w);
    settings.rapid = rapid;
    settings.toolShown = false;
    // The revolved spans change depths from one motion to the next, so a
    // free run found after one seldom holds for the next sweep, and finding
    // it costs about as much as the cut itself.
    settings.findFreeRuns = false;
    const bool swept = !TurningFrame(w, frame) || SweepRasterizeWith(context, found, settings, w, m[12], m[13], m[14],
                                                                     0, 0, 1, frame, node, nullptr, false);
    if (!swept) break;
  }
}

// The solids that one profile of the tool sweeps over the motion (dx, dz),
// added to `solids`; those of a chain that could not be had are left out.
void RevolveProfile(float tolerance, double dx, double dz, const ClMotion* start, const ProfileSegment* profile,
                    bool cutting, std::vector<pslist*>& solids) {
  try {
    const std::vector<ProfileSegment> chords = ChordedProfile(tolerance, profile);
    NcTurnChain outline, first, second;
    if (chords.empty() || !SweptProfileOutline(chords.data(), dz, dx, outline) || outline.empty()) return;
    // The spindle axis, world X = 0, lies at profile y = -start x.
    if (!SplitProfileAtHeight(outline, -start->tip[0], first, second)) return;
    solids.reserve(solids.size() + 2);  // no solid is left unheld by a failed push
    for (const NcTurnChain* chain : {&first, &second})
      if (!chain->empty())
        if (pslist* node = RevolvedChain(start, *chain, cutting)) solids.push_back(node);
  } catch (const std::bad_alloc&) {
    // The rest of this profile is not cut in the motion.
  }
}

// The cut of one profile of the tool over the motion (dx, dz).
void CutProfile(const NcCutContext& context, NcCutResult& found, bool rapid, double dx, double dz,
                const ClMotion* start, const ProfileSegment* profile, bool cutting) {
  NcTurningSweep sweep;
  std::vector<pslist*>& solids = cutting ? sweep.insert : sweep.holder;
  RevolveProfile(context.turningTolerance, dx, dz, start, profile, cutting, solids);
  for (pslist* node : solids) TurningSweepCore(context, found, rapid, start, node);
}

// The motion's move in the XZ plane; false when it moves too little to cut.
bool TurningMove(const ClMotion* start, const ClMotion* end, float& dx, float& dz) {
  dx = end->tip[0] - start->tip[0];
  dz = end->tip[2] - start->tip[2];
  return dx * dx + dz * dz > kNoMotion;
}

}  // namespace

void NcCutTurningProfile(const NcCutContext& context, NcCutResult& found, double dx, double dz,
                         const ClMotion* start, const ProfileSegment* profile, bool cutting) {
  CutProfile(context, found, context.rapid, dx, dz, start, profile, cutting);
}

NcTurningSweep::~NcTurningSweep() {
  for (auto* solids : {&insert, &holder})
    for (pslist* node : *solids) FreeSolid(node);
}

void NcBuildTurningSweep(float tolerance, const ClTool* tool, const ClMotion* start, const ClMotion* end,
                         bool withHolder, NcTurningSweep& sweep) {
  float dx, dz;
  if (tool == nullptr || start == nullptr || end == nullptr || !TurningMove(start, end, dx, dz)) return;
  for (const ProfileNode* node = tool->profile; node != nullptr; node = node->next)
    RevolveProfile(tolerance, dx, dz, start, node->first, true, sweep.insert);
  if (withHolder)
    for (const ProfileNode* node = tool->holderProfile; node != nullptr; node = node->next)
      RevolveProfile(tolerance, dx, dz, start, node->first, false, sweep.holder);
}

void NcCutTurningSweep(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start, ClMotion* end,
                       const NcTurningSweep& sweep) {
  if (tool == nullptr || start == nullptr || end == nullptr) return;
  if (found.lastCutKind != kNcCutTurning && !context.noViews) NcFloorReports().toolImageChanged();
  found.lastCutKind = kNcCutTurning;
  float dx, dz;
  if (!TurningMove(start, end, dx, dz)) return;
  const float lengthSquared = dx * dx + dz * dz;
  const float length = lengthSquared == 1.0f ? 1.0f : std::sqrt(lengthSquared);
  const bool rapid = context.rapid && RapidMayCut(tool->cutter, dx / length, dz / length);
  for (pslist* node : sweep.insert) TurningSweepCore(context, found, rapid, start, node);
  if (!context.holderHidden)
    for (pslist* node : sweep.holder) TurningSweepCore(context, found, rapid, start, node);
}
