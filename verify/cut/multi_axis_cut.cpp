#include "verify/cut/multi_axis_cut.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/image_transform.h"
#include "verify/solids/ball_end_envelope.h"

namespace {

constexpr int kBlitMargin = 2;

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
  const int steps = PlanSubSteps(context, tool, end);
  found.subSteps = steps > 0 ? steps : -1;  // no view: nothing to sweep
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
