#include "verify/cut/multi_axis_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/image_transform.h"
#include "verify/solids/ball_end_envelope.h"

namespace {

constexpr int kBlitMargin = 2;
// How far, in cells, the model's sweeps of a turning axis let the tool's
// points stray from the poses the motion gives them.
constexpr float kTurnTolerance = 0.25f;
// The least length of the sum of a motion's two unit axes taken in its
// turn: axes nearer to opposite count as that far apart.
constexpr float kLeastAxisSum = 0.05f;
constexpr double kNoLength = 1e-9;
// How far, in cells, a look of the model lies up the tool axis.
constexpr float kLookLift = 0.02f;

void NormaliseIfNeeded(float v[3]) {
  const float lengthSquared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (lengthSquared >= 1e-8f && lengthSquared != 1.0f) {
    const float length = std::sqrt(lengthSquared);
    for (int i = 0; i < 3; ++i) v[i] /= length;
  }
}

// A record's tip and unit tool axis in a view's image space.
struct ImagePose {
  float tip[3];
  float axis[3];
};

ImagePose PoseOf(const ViewGraphicsContext* window, const ClMotion* record) {
  double tip[3], axis[3];
  NcImagePoint(window, record->tip, true, tip);
  NcImagePoint(window, record->axis, false, axis);
  ImagePose pose;
  for (int i = 0; i < 3; ++i) {
    pose.tip[i] = static_cast<float>(tip[i]);
    pose.axis[i] = static_cast<float>(axis[i]);
  }
  NormaliseIfNeeded(pose.axis);
  return pose;
}

void CachePose(ViewGraphicsContext* window, const ImagePose& pose) {
  std::copy(pose.tip, pose.tip + 3, window->cachedTip);
  std::copy(pose.axis, pose.axis + 3, window->cachedUnitAxis);
}

// The settings of a multi-axis sweep in a view. The tool's own image shows
// only where the sweep draws into the image: otherwise a cell whose
// material lies wholly behind the tool is passed over.
NcSweepSettings MultiAxisSettings(const NcCutContext& context, const ViewGraphicsContext* window) {
  NcSweepSettings settings = NcCurrentSweepSettings(context, window);
  settings.toolShown = settings.toolShown && settings.drawImage;
  return settings;
}

// Stamps the tool's parts (the holder only when given) at an image pose;
// recordRect keeps the stamp's box as the view's last sweep rectangle.
bool StampTool(const NcCutContext& context, NcCutResult& found, ViewGraphicsContext* window, const float tip[3],
               const float axis[3], ClTool* tool, bool withHolder, bool recordRect = false) {
  MakeCurrentWindow(window);
  pslist* holder = withHolder && !context.holderHidden ? tool->holderSolids : nullptr;
  pslist* cutting = context.errorPartsOnly ? nullptr : tool->toolSolid;
  NcSweepSettings settings = MultiAxisSettings(context, window);
  settings.recordRect = settings.recordRect || recordRect;
  return SweepRasterizeWith(context, found, settings, window, tip[0], tip[1], tip[2], axis[0], axis[1], axis[2],
                            nullptr, cutting, holder, tool->turningInsert != 0);
}

// A cutter whose corner radius is half its diameter, without a taper,
// holder or shank, moving with a turning axis.
bool TakesBallEndPath(const NcCutContext& context, const ClTool* tool, const ClMotion* start) {
  const ClCutter* cutter = tool->cutter;
  return !context.toolImagePass && cutter != nullptr && cutter->D * 0.5f == cutter->R && cutter->B == 0.0f &&
         !start->sameAxis && tool->holderSolids == nullptr;
}

// The largest movement in pixels of the tip or of the top of the tool
// between two poses; the top lies the tool's height along the axis.
float PixelMovement(const ViewGraphicsContext* window, const ClTool* tool, const ImagePose& from,
                    const ImagePose& to) {
  const float height = tool->height * window->viewScale;
  float most = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float top0 = from.tip[i] + from.axis[i] * height, top1 = to.tip[i] + to.axis[i] * height;
    most = std::max({most, std::fabs(to.tip[i] - from.tip[i]), std::fabs(top1 - top0)});
  }
  return most;
}

// Sets every view's interpolation from its cached pose to the end pose,
// which becomes the cached pose; the number of sub-steps the motion needs.
int PlanSubSteps(const NcCutContext& context, const ClTool* tool, const ClMotion* end) {
  int steps = 0;
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    ImagePose from;
    std::copy(w->cachedTip, w->cachedTip + 3, from.tip);
    std::copy(w->cachedUnitAxis, w->cachedUnitAxis + 3, from.axis);
    const ImagePose to = PoseOf(w, end);
    CachePose(w, to);
    for (int i = 0; i < 3; ++i) {
      w->stepPosition[i] = from.tip[i];
      w->stepUnitAxis[i] = w->rawAxis[i] = from.axis[i];
      w->positionStep[i] = to.tip[i] - from.tip[i];
      w->axisStep[i] = to.axis[i] - from.axis[i];
    }
    steps = std::max(steps, static_cast<int>(PixelMovement(w, tool, from, to) + 1.0f));
  }
  if (steps > 1)
    for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next)
      for (int i = 0; i < 3; ++i) {
        w->positionStep[i] /= static_cast<float>(steps);
        w->axisStep[i] /= static_cast<float>(steps);
      }
  return steps;
}

void AdvanceSubStep(ViewGraphicsContext* window) {
  for (int i = 0; i < 3; ++i) {
    window->stepPosition[i] += window->positionStep[i];
    window->rawAxis[i] += window->axisStep[i];
  }
  const float lengthSquared = window->rawAxis[0] * window->rawAxis[0] + window->rawAxis[1] * window->rawAxis[1] +
                              window->rawAxis[2] * window->rawAxis[2];
  if (!(lengthSquared >= 1e-8f)) return;  // keeps the last unit axis
  std::copy(window->rawAxis, window->rawAxis + 3, window->stepUnitAxis);
  NormaliseIfNeeded(window->stepUnitAxis);
}

// Copies the view's changed cells, widened where the image allows, to the
// screen.
void BlitChangedCells(ViewGraphicsContext* window) {
  const std::int16_t* d = window->dirtyRect;
  const auto widen = [](int value, int by, int low, int high) {
    return value + by >= low && value + by <= high ? value + by : value;
  };
  NcFloorReports().cellsChanged(window, widen(d[0], -kBlitMargin, 0, window->gridWidth - 1),
                              widen(d[1], kBlitMargin, 0, window->gridWidth - 1),
                              widen(d[2], -kBlitMargin, 0, window->gridHeight - 1),
                              widen(d[3], kBlitMargin, 0, window->gridHeight - 1));
}

// Stamps the end pose of the motion in every view; false when the
// rasteriser ran out of nodes.
bool StampEndPose(const NcCutContext& context, NcCutResult& found, ClTool* tool) {
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next)
    if (!StampTool(context, found, w, w->cachedTip, w->cachedUnitAxis, tool, true)) return false;
  return true;
}

// How far a tool part reaches along the tool axis from the tip (its local
// y) and across it.
struct PartReach {
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  float radius = 0.0f;
};

std::vector<PartReach> PartReaches(ClTool* tool) {
  std::vector<PartReach> reaches;
  for (pslist* list : {tool->toolSolid, tool->holderSolids})
    for (pslist* node = list; node != nullptr; node = node->next) {
      PartReach reach;
      for (SolidFace* face = node->solid; face != nullptr; face = face->next)
        ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
          const float* p = use->vertex->point;
          reach.low = std::min(reach.low, p[1]);
          reach.high = std::max(reach.high, p[1]);
          reach.radius = std::max(reach.radius, std::hypot(p[0], p[2]));
        });
      if (reach.low <= reach.high) reaches.push_back(reach);
    }
  return reaches;
}

// A motion of the model in equal sub-steps: the tips on the straight line
// and the unit axes interpolated between the records' own. Each pose is
// made from the two ends by the same sums whichever end comes first, so a
// motion run backwards takes the very same poses.
struct TurningMotion {
  double tip0[3], tip1[3], axis0[3], axis1[3];

  // The tip `part` parts of `parts` along the motion.
  void TipAt(long part, long parts, float tip[3]) const {
    const double from = static_cast<double>(parts - part), to = static_cast<double>(part);
    for (int i = 0; i < 3; ++i)
      tip[i] = static_cast<float>((tip0[i] * from + tip1[i] * to) / static_cast<double>(parts));
  }
  // The unit axis there: the start's where the two ends' cancel.
  void AxisAt(long part, long parts, float axis[3]) const {
    const double from = static_cast<double>(parts - part), to = static_cast<double>(part);
    double raw[3], length = 0.0;
    for (int i = 0; i < 3; ++i) {
      raw[i] = axis0[i] * from + axis1[i] * to;
      length += raw[i] * raw[i];
    }
    length = std::sqrt(length);
    for (int i = 0; i < 3; ++i) axis[i] = static_cast<float>(length > kNoLength ? raw[i] / length : axis0[i]);
  }
  // The largest turn rate of the interpolated axis over the motion: the
  // angle it turns through over a sub-step of 1/n is at most this / n.
  double TurnRate() const {
    double difference = 0.0, sum = 0.0;
    for (int i = 0; i < 3; ++i) {
      difference += (axis1[i] - axis0[i]) * (axis1[i] - axis0[i]);
      sum += (axis1[i] + axis0[i]) * (axis1[i] + axis0[i]);
    }
    return 2.0 * std::sqrt(difference) / std::max(std::sqrt(sum), static_cast<double>(kLeastAxisSum));
  }
};

bool UnitVector(const float v[3], double out[3]) {
  const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                  static_cast<double>(v[2]) * v[2]);
  for (int i = 0; i < 3; ++i) out[i] = length > kNoLength ? v[i] / length : 0.0;
  return length > kNoLength;
}

// The motion between the records; false when either has no axis.
bool MakeTurningMotion(const ClMotion* start, const ClMotion* end, TurningMotion& motion) {
  for (int i = 0; i < 3; ++i) motion.tip0[i] = start->tip[i], motion.tip1[i] = end->tip[i];
  return UnitVector(start->axis, motion.axis0) && UnitVector(end->axis, motion.axis1);
}

// How far up the axis from the tip a point of the tool, no farther than
// `radius` from the axis, can lie inside the grid's material box while the
// tip runs from tip0 to tip1 with the axis fixed (along each of the box's
// axes the bound is linear in the tip, so the larger of its two ends).
float MaterialReach(const ViewGraphicsContext* grid, const float tip0[3], const float tip1[3], const float axis[3],
                    float radius) {
  if (grid->materialBounded == 0) return std::numeric_limits<float>::max();
  float reach = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float across = radius * std::sqrt(std::max(0.0f, 1.0f - axis[i] * axis[i]));
    if (axis[i] > 0.0f)
      reach = std::min(reach, (grid->materialHigh[i] - std::min(tip0[i], tip1[i]) + across) / axis[i]);
    if (axis[i] < 0.0f)
      reach = std::min(reach, (std::max(tip0[i], tip1[i]) - grid->materialLow[i] + across) / -axis[i]);
  }
  return reach;
}

// The farthest any grid's material lies up the axis for the tool's widest
// part, a cell to spare.
float ToolReach(const NcCutContext& context, const float tip0[3], const float tip1[3], const float axis[3],
                float widest) {
  float reach = std::numeric_limits<float>::lowest();
  for (const ViewGraphicsContext* grid = context.views; grid != nullptr; grid = grid->next)
    reach = std::max(reach, MaterialReach(grid, tip0, tip1, axis, widest) + 1.0f / grid->viewScale);
  return reach;
}

float Widest(const std::vector<PartReach>& parts) {
  float widest = 0.0f;
  for (const PartReach& part : parts) widest = std::max(widest, part.radius);
  return widest;
}

// The farthest from the tip that a point of the parts reaching no farther
// than `reach` along the axis lies.
float ReachingDistance(const std::vector<PartReach>& parts, float reach) {
  float most = 0.0f;
  for (const PartReach& part : parts) {
    if (part.low > reach) continue;
    const float along = std::max(std::fabs(part.low), std::fabs(std::min(part.high, reach)));
    most = std::max(most, std::hypot(along, part.radius));
  }
  return most;
}

// The sub-steps the model's sweeps of the motion take: as many as keep the
// tool's points that can meet material within the tolerance of the poses
// the motion gives them, one at least. Translation costs none. The reach
// is measured at every sub-step's pose until the count holds for it.
long ModelSubSteps(const NcCutContext& context, const TurningMotion& motion, const std::vector<PartReach>& parts) {
  const float widest = Widest(parts);
  float tolerance = std::numeric_limits<float>::max();
  for (const ViewGraphicsContext* grid = context.views; grid != nullptr; grid = grid->next)
    tolerance = std::min(tolerance, kTurnTolerance / grid->viewScale);
  const double rate = motion.TurnRate();
  long steps = 1;
  for (long measured = 0; measured != steps;) {
    measured = steps;
    float distance = 0.0f;
    for (long part = 0; part <= steps; ++part) {
      float tip[3], axis[3];
      motion.TipAt(part, steps, tip);
      motion.AxisAt(part, steps, axis);
      distance = std::max(distance, ReachingDistance(parts, ToolReach(context, tip, tip, axis, widest)));
    }
    // A pose's axis lies within half a sub-step's turn of the axis the
    // motion has anywhere along its sweep.
    const double needed = std::ceil(static_cast<double>(distance) * rate / (2.0 * tolerance));
    steps = std::max(steps, static_cast<long>(std::min(needed, 1e6)));
  }
  return steps;
}

// The model's cut of a motion with a turning axis: the motion's poses at
// the ends of its sub-steps each sweep the tool with their own axis, from
// the tip halfway back to the pose before to the tip halfway on to the
// next (the first and the last from and to their own), or stamps it at
// its own tip where that is too short to move. The sweeps leave
// no scallops between poses, the tool as it stands at each end of the
// motion is cut exactly as the motions before and after find it, and a
// motion back along the same path sweeps the same solids.
void SweepTurningAxisInModel(const NcCutContext& context, NcCutResult& found, ClTool* tool, const ClMotion* start,
                             const ClMotion* end) {
  TurningMotion motion;
  if (!MakeTurningMotion(start, end, motion)) return;
  const std::vector<PartReach> parts = PartReaches(tool);
  const long steps = context.modelSubSteps > 0 ? context.modelSubSteps : ModelSubSteps(context, motion, parts);
  const float widest = Widest(parts);
  // A look lies the float slack up its axis: the faces of a leaning tool
  // are stepped to their depths in floats, so that two sweeps of one
  // surface stray from each other along the grid by more than the depth
  // slack allows a face with their slope.
  const float lift = context.probe ? kLookLift / context.views->viewScale : 0.0f;
  ClMotion from{}, to{};
  for (long pose = 0; pose <= steps; ++pose) {
    motion.TipAt(std::max(2 * pose - 1, 0L), 2 * steps, from.tip);
    motion.TipAt(std::min(2 * pose + 1, 2 * steps), 2 * steps, to.tip);
    // The sweep is the same whichever way the motion runs: it goes from
    // the lower tip to the higher (in x, then y, then z), bit for bit the
    // same solid; one too short to move stamps the pose where it stands.
    if (!NcTipMoves(&from, &to)) {
      motion.TipAt(2 * pose, 2 * steps, from.tip);
      std::copy(from.tip, from.tip + 3, to.tip);
    } else if (std::lexicographical_compare(to.tip, to.tip + 3, from.tip, from.tip + 3)) {
      std::swap(from.tip, to.tip);
    }
    motion.AxisAt(pose, steps, from.axis);
    std::copy(from.axis, from.axis + 3, to.axis);
    for (int i = 0; i < 3; ++i) from.tip[i] += lift * from.axis[i], to.tip[i] += lift * from.axis[i];
    NcSweepToolBetween(context, found, tool, &from, &to, ToolReach(context, from.tip, to.tip, from.axis, widest));
  }
}

}  // namespace

void NcCutMultiAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                          ClMotion* end) {
  if (tool == nullptr || start == nullptr || end == nullptr) return;
  const bool following = found.lastCutKind == kNcCutMultiAxis;
  if ((!following || !context.toolImagePass) && !context.noViews) NcFloorReports().toolImageChanged();
  if (context.newMotion || !following)
    for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) CachePose(w, PoseOf(w, start));
  found.lastCutKind = kNcCutMultiAxis;
  if (TakesBallEndPath(context, tool, start)) {
    pslist owner{};
    owner.primitiveType = kNcPrimRevolved;
    owner.solidType = kNcSolidCutting;
    if (NcSweepMultiAxisMotion(context, found, tool, start, end, &owner)) return;
  }
  if (context.noViews) {
    SweepTurningAxisInModel(context, found, tool, start, end);
    return;
  }
  const int steps = PlanSubSteps(context, tool, end);
  found.subSteps = steps > 0 ? steps : -1;  // no view: nothing to sweep
}

std::int32_t NcModelSubSteps(const NcCutContext& context, ClTool* tool, const ClMotion* start, const ClMotion* end) {
  TurningMotion motion;
  if (tool == nullptr || start == nullptr || end == nullptr || !MakeTurningMotion(start, end, motion)) return 0;
  return static_cast<std::int32_t>(ModelSubSteps(context, motion, PartReaches(tool)));
}

bool NcSweepMotionAllWindows(const NcCutContext& context, NcCutResult& found) {
  --found.subSteps;
  ClTool* tool = context.tool;
  if (tool == nullptr) return false;
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    if (!StampTool(context, found, w, w->stepPosition, w->stepUnitAxis, tool, true)) return false;
    AdvanceSubStep(w);
    if (context.toolImagePass) BlitChangedCells(w);
  }
  ClMotion* motion = context.motion;
  ClMotion* end = motion != nullptr ? motion->next : nullptr;
  return found.subSteps != 0 || NcFloorReports().continuesMultiAxisCut(tool, end) ||
         StampEndPose(context, found, tool);
}

bool NcSweepMultiAxisMotion(const NcCutContext& context, NcCutResult& found, ClTool* tool, ClMotion* start,
                            ClMotion* end, pslist* owner) {
  SolidFace* envelope = SweepMultiAxisCore(tool, start, end, owner);
  if (envelope == nullptr) return false;
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    const ImagePose pose = PoseOf(w, start);
    std::copy(pose.tip, pose.tip + 3, w->cachedTip);
    if (!StampTool(context, found, w, pose.tip, pose.axis, tool, false)) break;
  }
  pslist node{};
  node.solid = envelope;
  node.primitiveType = kNcPrimRevolved;
  node.solidType = kNcSolidCutting;
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    // The envelope keeps model orientation: the view's turn is its frame.
    float frame[16];
    std::copy(w->viewMatrix, w->viewMatrix + 16, frame);
    if (w->flippedView)
      for (int row = 0; row < 3; ++row) frame[row * 4] = -frame[row * 4], frame[row * 4 + 2] = -frame[row * 4 + 2];
    MakeCurrentWindow(w);
    if (!SweepRasterizeWith(context, found, MultiAxisSettings(context, w), w, w->cachedTip[0], w->cachedTip[1],
                            w->cachedTip[2], 0, 0, 0, frame, &node, nullptr, false))
      break;
  }
  FreeFaceList(envelope);
  for (ViewGraphicsContext* w = context.views; w != nullptr; w = w->next) {
    const ImagePose pose = PoseOf(w, end);
    CachePose(w, pose);
    std::copy(pose.tip, pose.tip + 3, w->stepPosition);
    std::copy(pose.axis, pose.axis + 3, w->stepUnitAxis);
    std::copy(w->sweepRect, w->sweepRect + 4, w->savedSweepRect);
    StampTool(context, found, w, pose.tip, pose.axis, tool, false, true);
  }
  return true;
}
