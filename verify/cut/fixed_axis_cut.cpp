#include "verify/cut/fixed_axis_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/grid_coords.h"
#include "verify/grid/image_transform.h"

namespace {

constexpr float kNoMotion = 1e-8f;
constexpr float kAlongAxis = 0.0001f;
constexpr float kParallel = 0.9999f;
constexpr float kAcrossSlack = 0.02f;  // cells
constexpr float kSideFaceMark = 2.0f;  // facing value no real face reaches
constexpr float kSameNormal = 0.0001f;
constexpr int kSmallMovePixels = 3;

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void NormaliseIfNeeded(float v[3]) {
  const float lengthSquared = Dot(v, v);
  if (lengthSquared > 1e-8f && lengthSquared != 1.0f) {
    const float length = std::sqrt(lengthSquared);
    for (int i = 0; i < 3; ++i) v[i] /= length;
  }
}

// The unit direction and length of a motion; no motion at all when the
// tip moves by 0.0001 or less.
struct MotionStep {
  float d[3];
  float length = 0.0f;
  bool moves = false;
};

MotionStep StepOf(const ClMotion* start, const ClMotion* end) {
  MotionStep step;
  for (int i = 0; i < 3; ++i) step.d[i] = end->tip[i] - start->tip[i];
  const float lengthSquared = Dot(step.d, step.d);
  if (!(lengthSquared > kNoMotion)) return step;
  step.moves = true;
  step.length = lengthSquared == 1.0f ? 1.0f : std::sqrt(lengthSquared);
  if (lengthSquared != 1.0f)
    for (float& v : step.d) v /= step.length;
  return step;
}

// Whether the motion cuts as a rapid move: a rapid retract straight along
// the tool axis never does.
bool CutsAsRapid(const ClTool* tool, const ClMotion* end, const MotionStep& step) {
  const bool rapid = end->attr != nullptr && end->attr->rapid != 0;
  return rapid && !(step.moves && std::fabs(Dot(end->axis, step.d) - 1.0f) <= kAlongAxis && tool->cutter != nullptr);
}

// Whether the motion cuts as a rapid move; refreshes the images first when
// the previous cut was of another kind.
bool BeginCut(const NcCutContext& context, NcCutResult& found, const ClTool* tool, const ClMotion* end,
              const MotionStep& step) {
  const bool rapid = CutsAsRapid(tool, end, step);
  if (context.displayUpdates && found.lastCutKind != kNcCutFixedAxis) NcFloorReports().toolImageChanged();
  found.lastCutKind = kNcCutFixedAxis;
  return rapid;
}

// How far along the tool axis from the tip of the pose the tool can meet
// the material that the view's grid was built from: the farthest corner
// of the material's box.
float MaterialAxialReach(const ViewGraphicsContext* window, const ClMotion* pose) {
  const float length = std::sqrt(Dot(pose->axis, pose->axis));
  if (window->materialBounded == 0 || !(length > 0.0f)) return kNcNoAxialLimit;
  double reach = -std::numeric_limits<double>::infinity();
  for (int corner = 0; corner < 8; ++corner) {
    double along = 0.0;
    for (int i = 0; i < 3; ++i) {
      const float bound = (corner >> i & 1) != 0 ? window->materialHigh[i] : window->materialLow[i];
      along += (static_cast<double>(bound) - pose->tip[i]) * pose->axis[i];
    }
    reach = std::max(reach, along / length);
  }
  return static_cast<float>(std::min<double>(reach, kNcNoAxialLimit));
}

// The sweep settings of the cut in a view with the tool at the pose: the
// tool's own image is not drawn while it cuts.
NcSweepSettings CutSettings(const NcCutContext& context, const ViewGraphicsContext* window, const ClMotion* pose,
                            bool rapid, bool recordRect) {
  NcSweepSettings settings = NcCurrentSweepSettings(context, window);
  settings.rapid = rapid;
  settings.toolShown = false;
  settings.recordRect = recordRect;
  settings.axialReach = MaterialAxialReach(window, pose);
  return settings;
}

// A tool part in its swept state: side faces in front of the part's own
// faces, the part's front faces moved by t. The moved points are kept so
// that the part comes back bit for bit.
struct SweptPart {
  SolidFace* first = nullptr;
  float dl[3];  // the motion direction in the part's frame
  float t[3];
};

constexpr int kSideCorners = 4;

template <class Visit>
void ForEachRingUse(SolidFace* face, Visit visit) {
  SolidEdgeUse* use = face->loop;
  if (use == nullptr) return;
  do {
    SolidEdgeUse* next = use->next;
    visit(use);
    use = next;
  } while (use != nullptr && use != face->loop);
}

void FreeSideFace(SolidFace* face) {
  SolidEdgeUse* use = face->loop;
  while (use != nullptr) {
    SolidEdgeUse* next = use->next == face->loop ? nullptr : use->next;
    NcFree(use->vertex);
    NcFree(use);
    use = next;
  }
  NcFree(face);
}

// Puts a whole side face by for the next sweeps instead of going back to
// the heap; frees a broken one.
void RetireSideFace(NcCutScratch& scratch, SolidFace* face) {
  int corners = 0;
  ForEachRingUse(face, [&](SolidEdgeUse*) { ++corners; });
  if (corners != kSideCorners) {
    FreeSideFace(face);
    return;
  }
  face->next = scratch.spareSideFaces;
  scratch.spareSideFaces = face;
}

// A side face with four corners copied from the sources, as fresh as one
// just built: a spare one, or a new one. None when memory ran out.
SolidFace* TakeSideFace(NcCutScratch& scratch, const SolidVertex* const sources[kSideCorners],
                        SolidEdgeUse* corners[kSideCorners]) {
  if (scratch.spareSideFaces == nullptr) {
    SolidFace* face = NcAllocZeroed<SolidFace>();
    if (face == nullptr) return nullptr;
    for (int i = 0; i < kSideCorners; ++i)
      if ((corners[i] = NcAppendVertexCopy(face, *sources[i])) == nullptr) {
        FreeSideFace(face);
        return nullptr;
      }
    return face;
  }
  SolidFace* face = scratch.spareSideFaces;
  scratch.spareSideFaces = face->next;
  SolidEdgeUse* loop = face->loop;
  *face = SolidFace{};
  face->loop = loop;
  SolidEdgeUse* use = loop;
  for (int i = 0; i < kSideCorners; ++i, use = use->next) {
    *use->vertex = *sources[i];
    use->nextLoop = use->mate = use->bucketNext = nullptr;
    use->shade = 0.0f;
    corners[i] = use;
  }
  return face;
}

// Frees the side faces and puts the front faces' points back.
void RestoreSweptSolid(NcCutScratch& scratch, SweptPart& part) {
  const std::vector<float>& movedPoints = scratch.movedPoints;
  std::size_t at = 0;
  for (SolidFace* face = part.first; face != nullptr;) {
    SolidFace* next = face->next;
    if (face->facing == kSideFaceMark) {
      RetireSideFace(scratch, face);
    } else if (face->facing > 0.0f) {
      ForEachRingUse(face, [&](SolidEdgeUse* use) {
        for (float& v : use->vertex->point) v = movedPoints[at++];
      });
    }
    face = next;
  }
  scratch.movedPoints.clear();
}

// The normal of a side-face corner pair from the normals of the two source
// vertices: their own where the edge is smooth, else the crease normal
// perpendicular to the motion.
void CornerNormals(const float moved[3], const float unmoved[3], const float sideNormal[3],
                   const float dl[3], float movedOut[3], float unmovedOut[3]) {
  bool smooth = true;
  for (int i = 0; i < 3; ++i) smooth = smooth && std::fabs(moved[i] - unmoved[i]) <= kSameNormal;
  if (smooth) {
    for (int i = 0; i < 3; ++i) movedOut[i] = moved[i], unmovedOut[i] = unmoved[i];
    return;
  }
  const float a = Dot(moved, dl), b = Dot(unmoved, dl);
  float n[3];
  if (std::fabs(b - a) < kSameNormal) {
    for (int i = 0; i < 3; ++i) n[i] = sideNormal[i];
  } else {
    const float s = b / (b - a);
    for (int i = 0; i < 3; ++i) n[i] = s * moved[i] + (1.0f - s) * unmoved[i];
    const float length = std::sqrt(Dot(n, n));
    if (length > 0.0f)
      for (float& v : n) v /= length;
  }
  for (int i = 0; i < 3; ++i) movedOut[i] = unmovedOut[i] = n[i];
}

// The side face drawn out of the silhouette edge e (moved) and its mate m
// (unmoved): corners M1, M2, U2, U1. None when memory ran out.
SolidFace* BuildSideFace(NcCutScratch& scratch, SolidEdgeUse* e, SolidEdgeUse* m, const float dl[3]) {
  const SolidVertex* sources[kSideCorners] = {e->vertex, e->previous->vertex, m->next->vertex, m->vertex};
  SolidEdgeUse* corners[kSideCorners];
  SolidFace* face = TakeSideFace(scratch, sources, corners);
  if (face == nullptr) return nullptr;
  face->owner = e->face->owner;
  face->facing = kSideFaceMark;
  float n[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const float* p = corners[i]->vertex->point;
    const float* q = corners[(i + 1) % 4]->vertex->point;
    n[0] += (p[1] - q[1]) * (p[2] + q[2]);
    n[1] += (p[2] - q[2]) * (p[0] + q[0]);
    n[2] += (p[0] - q[0]) * (p[1] + q[1]);
  }
  // However thin the face, its normal is a unit one: a sliver drawn out of
  // an edge that runs nearly along the motion is still seen face on.
  const float length = std::sqrt(Dot(n, n));
  if (length > 0.0f)
    for (float& v : n) v /= length;
  for (int i = 0; i < 3; ++i) face->normal[i] = n[i];
  CornerNormals(sources[0]->normal, sources[3]->normal, n, dl, corners[0]->vertex->normal,
                corners[3]->vertex->normal);
  CornerNormals(sources[1]->normal, sources[2]->normal, n, dl, corners[1]->vertex->normal,
                corners[2]->vertex->normal);
  return face;
}

// Turns a part into its swept solid along dl, the motion's unit direction
// in the part's frame, over the length. False, with the part as it was,
// when memory ran out.
bool BuildSweptPart(NcCutScratch& scratch, const float dl[3], float length, SolidFace* solid, SweptPart& part) {
  std::vector<float>& movedPoints = scratch.movedPoints;
  part.first = solid;
  for (int i = 0; i < 3; ++i) {
    part.dl[i] = dl[i];
    part.t[i] = length * dl[i];
  }
  for (SolidFace* face = solid; face != nullptr; face = face->next) face->facing = Dot(face->normal, part.dl);
  movedPoints.clear();
  bool built = true;
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    if (!(face->facing > 0.0f)) continue;
    ForEachRingUse(face, [&](SolidEdgeUse* use) {
      for (int i = 0; i < 3; ++i) {
        movedPoints.push_back(use->vertex->point[i]);
        use->vertex->point[i] += part.t[i];
      }
    });
    if (!built) continue;
    ForEachRingUse(face, [&](SolidEdgeUse* e) {
      SolidEdgeUse* m = e->mate;
      if (!built || m == nullptr || m->face->facing > 0.0f) return;
      SolidFace* side = BuildSideFace(scratch, e, m, part.dl);
      if (side == nullptr) {
        built = false;
        return;
      }
      side->next = part.first;
      part.first = side;
    });
  }
  if (!built) RestoreSweptSolid(scratch, part);
  return built;
}

// The placement of a tool part in one view for a motion from the start
// record's pose: the image position and axis, the part's frame, and the
// motion's unit direction in that frame. The frame takes the view's own
// perpendicular to the axis, as a stamp of the tool does, whatever the
// motion: every sweep and stamp of the tool in the view lays out its faces
// alike, so one sweep along a surface another cut finds that surface.
struct ViewPlacement {
  double position[3], axis[3];
  float frame[16];
  float dl[3];
};

bool PlaceInView(ViewGraphicsContext* window, const ClMotion* start, const MotionStep& step, bool exact,
                 ViewPlacement& place) {
  double direction[3];
  NcImagePoint(window, start->tip, true, place.position);
  NcImagePoint(window, start->axis, false, place.axis);
  NcImagePoint(window, step.d, false, direction);
  float localAxis[3], imageDirection[3];
  for (int i = 0; i < 3; ++i) {
    window->cachedToolPosition[i] = static_cast<float>(place.position[i]);
    window->cachedToolAxis[i] = localAxis[i] = static_cast<float>(place.axis[i]);
    imageDirection[i] = static_cast<float>(direction[i]);
  }
  NormaliseIfNeeded(localAxis);
  NormaliseIfNeeded(imageDirection);
  if (window->flippedView)
    for (int i : {0, 2}) localAxis[i] = -localAxis[i], imageDirection[i] = -imageDirection[i];
  if (!BuildAxisFrame(true, localAxis[0], localAxis[1], localAxis[2], imageDirection, place.frame)) return false;
  const float along = Dot(localAxis, imageDirection);
  for (int i = 0; i < 3; ++i) place.dl[i] = Dot(place.frame + 4 * i, imageDirection);
  // A motion along the axis sweeps the very surface a stamp does. The
  // verdict model's grids take a motion as along the axis only when it
  // moves less than the float slack across it.
  const float across = step.length * window->viewScale * std::sqrt(std::max(0.0f, 1.0f - along * along));
  if (exact ? across < kAcrossSlack : std::fabs(along) > kParallel)
    place.dl[0] = 0.0f, place.dl[1] = along > 0.0f ? 1.0f : -1.0f, place.dl[2] = 0.0f;
  return true;
}

// Sweeps a tool part in one view from the start record's pose. False when
// memory ran out.
bool SweepPartInWindow(const NcCutContext& context, NcCutResult& found, const NcSweepSettings& settings,
                       ViewGraphicsContext* window, SolidFace* partSolid, const ClMotion* start,
                       const MotionStep& step) {
  MakeCurrentWindow(window);
  ViewPlacement place;
  if (!PlaceInView(window, start, step, context.noViews, place)) return true;
  SweptPart part;
  if (!BuildSweptPart(*context.scratch, place.dl, step.length, partSolid, part)) return false;
  pslist node{};
  node.solid = part.first;
  node.primitiveType = kNcPrimRevolved;
  node.solidType = kNcSolidCutting;
  const bool swept = SweepRasterizeWith(context, found, settings, window, place.position[0], place.position[1],
                                        place.position[2], place.axis[0], place.axis[1], place.axis[2],
                                        place.frame, &node, nullptr, false);
  RestoreSweptSolid(*context.scratch, part);
  return swept;
}

// Sweeps one tool part in every view, or in one.
void SweepPart(const NcCutContext& context, NcCutResult& found, bool rapid, ViewGraphicsContext* onlyWindow,
               const MotionStep& step, ClMotion* start, SolidFace* partSolid) {
  if (onlyWindow != nullptr)
    SweepPartInWindow(context, found, CutSettings(context, onlyWindow, start, rapid, true), onlyWindow, partSolid,
                      start, step);
  else
    for (ViewGraphicsContext* window = context.views; window != nullptr; window = window->next)
      if (!SweepPartInWindow(context, found, CutSettings(context, window, start, rapid, false), window, partSolid,
                             start, step))
        break;
}

MotionStep StepAlong(double dx, double dy, double dz, double length) {
  MotionStep step;
  step.d[0] = static_cast<float>(dx), step.d[1] = static_cast<float>(dy), step.d[2] = static_cast<float>(dz);
  step.length = static_cast<float>(length);
  step.moves = true;
  return step;
}

// A record's tip and unit tool axis in a view's image space: the image's
// scale is the solids' placement's, not the axis's.
void PoseInView(const ViewGraphicsContext* window, const ClMotion* pose, double position[3], double axis[3]) {
  NcImagePoint(window, pose->tip, true, position);
  NcImagePoint(window, pose->axis, false, axis);
  const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (length > 0.0)
    for (int i = 0; i < 3; ++i) axis[i] /= length;
}

// The small-move cut in one view: the parts at the end pose only, the
// cutting parts with the tool's image off, the holder with it as it is.
void StampAtEnd(const NcCutContext& context, NcCutResult& found, bool rapid, ViewGraphicsContext* window,
                ClTool* tool, ClMotion* end) {
  MakeCurrentWindow(window);
  double position[3], axis[3];
  PoseInView(window, end, position, axis);
  for (int i = 0; i < 3; ++i) window->cachedToolPosition[i] = static_cast<float>(position[i]);
  SweepRasterizeWith(context, found, CutSettings(context, window, end, rapid, true), window, position[0],
                     position[1], position[2], axis[0], axis[1], axis[2], nullptr, tool->toolSolid, nullptr, false);
  if (context.holderHidden) return;
  NcSweepSettings holder = CutSettings(context, window, end, rapid, true);
  holder.toolShown = window->toolDrawn != 0;
  SweepRasterizeWith(context, found, holder, window, position[0], position[1], position[2], axis[0], axis[1],
                     axis[2], nullptr, nullptr, tool->holderSolids, false);
}

// Cuts what one tool part occupies at the pose in one view.
bool StampPartInWindow(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window,
                       SolidFace* partSolid, const ClMotion* pose) {
  MakeCurrentWindow(window);
  double position[3], axis[3];
  PoseInView(window, pose, position, axis);
  pslist node{};
  node.solid = partSolid;
  node.primitiveType = kNcPrimRevolved;
  node.solidType = kNcSolidCutting;
  return SweepRasterizeWith(context, found, CutSettings(context, window, pose, context.rapid, false), window,
                            position[0], position[1], position[2], axis[0], axis[1], axis[2], nullptr, &node,
                            nullptr, false);
}

// Whether some point of the part lies no farther than `reach` up the axis.
bool WithinReach(SolidFace* partSolid, float reach) {
  bool within = false;
  for (SolidFace* face = partSolid; face != nullptr && !within; face = face->next)
    ForEachRingUse(face, [&](SolidEdgeUse* use) { within = within || use->vertex->point[1] <= reach; });
  return within;
}

template <class EachPart>
void ForEachToolPart(const NcCutContext& context, ClTool* tool, EachPart each) {
  for (pslist* node = tool->toolSolid; node != nullptr; node = node->next)
    if (!context.errorPartsOnly || node->solidType == kNcSolidHolder || node->solidType == kNcSolidAboveFlute)
      each(node->solid);
  if (context.holderHidden) return;
  for (pslist* node = tool->holderSolids; node != nullptr; node = node->next) each(node->solid);
}

}  // namespace

void NcSweepToolSolid(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window, double dx,
                      double dy, double dz, double length, ClMotion* start, SolidFace* partSolid) {
  SweepPart(context, found, context.rapid, window, StepAlong(dx, dy, dz, length), start, partSolid);
}

void NcSweepToolBetween(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                        ClMotion* end, float reach) {
  if (tool == nullptr || start == nullptr || end == nullptr) return;
  const MotionStep step = StepOf(start, end);
  bool stamped = true;
  ForEachToolPart(context, tool, [&](SolidFace* solid) {
    if (!WithinReach(solid, reach)) return;
    if (step.moves) {
      SweepPart(context, found, context.rapid, nullptr, step, start, solid);
      return;
    }
    for (ViewGraphicsContext* window = context.views; window != nullptr && stamped; window = window->next)
      stamped = StampPartInWindow(context, found, window, solid, start);
  });
}

bool NcTipMoves(const ClMotion* start, const ClMotion* end) { return StepOf(start, end).moves; }

bool NcErrorPartsOutOfReach(const NcCutContext& context, ClTool* tool, const ClMotion* start, const ClMotion* end) {
  if (tool == nullptr || start == nullptr || end == nullptr) return false;
  NcCutContext errorParts = context;
  errorParts.errorPartsOnly = true;
  for (const ViewGraphicsContext* window = context.views; window != nullptr; window = window->next) {
    const float reach = std::max(MaterialAxialReach(window, start), MaterialAxialReach(window, end));
    if (!(reach < kNcNoAxialLimit)) return false;
    bool within = false;
    // A cell to spare against the rounding of the grid's box.
    ForEachToolPart(errorParts, tool,
                    [&](SolidFace* solid) { within = within || WithinReach(solid, reach + 1.0f / window->viewScale); });
    if (within) return false;
  }
  return true;
}

bool RapidMotionCuts(const ClTool* tool, const ClMotion* start, const ClMotion* end) {
  return CutsAsRapid(tool, end, StepOf(start, end));
}

void NcCutFixedAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                          ClMotion* end) {
  if (tool == nullptr || start == nullptr || end == nullptr) return;
  const MotionStep step = StepOf(start, end);
  const bool rapid = BeginCut(context, found, tool, end, step);
  if (step.moves)
    ForEachToolPart(context, tool,
                    [&](SolidFace* solid) { SweepPart(context, found, rapid, nullptr, step, start, solid); });
}

void NcCutFixedAxisMotionAlt(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                             ClMotion* end) {
  if (tool == nullptr || start == nullptr || end == nullptr) return;
  const MotionStep step = StepOf(start, end);
  const bool rapid = BeginCut(context, found, tool, end, step);
  if (step.moves)
    for (ViewGraphicsContext* window = context.views; window != nullptr; window = window->next) {
      const int pixels = NcMotionPixelLength(context, window, end, start);
      if (pixels == 0)
        window->motionChangedNothing = 1;
      else if (pixels < kSmallMovePixels)
        StampAtEnd(context, found, rapid, window, tool, end);
      else
        ForEachToolPart(context, tool,
                        [&](SolidFace* solid) { SweepPart(context, found, rapid, window, step, start, solid); });
    }
}

int NcMotionPixelLength(const NcCutContext& context, ViewGraphicsContext* window, ClMotion* end, ClMotion* start) {
  double from[3], to[3];
  if (context.newMotion)
    NcImagePoint(window, start->tip, true, from);
  else
    for (int i = 0; i < 3; ++i) from[i] = window->cachedToolPosition[i];
  NcImagePoint(window, end->tip, true, to);
  int pixels = 0;
  for (int i = 0; i < 3; ++i) {
    const float difference = std::fabs(static_cast<float>(to[i]) - static_cast<float>(from[i]));
    pixels = std::max(pixels, NcTruncCoord(difference + 0.5f));
  }
  return pixels;
}

void NcStampToolAtEnd(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window, ClTool* tool,
                      ClMotion* end) {
  StampAtEnd(context, found, context.rapid, window, tool, end);
}
