// The wall thickness under a picked point: a march through the view's grid
// from the point along a direction, a pixel at a time, to where the
// material ends, refined against the surface that bounds it there.
#include <cmath>

#include "engine/dexblock.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/pick/pick_transform.h"
#include "verify/pick/picking.h"

namespace {

// Where the march left the material: the image point and the segments in
// front of and behind it (none where there is none).
struct WallExit {
  NcVec image;
  const Dexblock* front = nullptr;
  const Dexblock* behind = nullptr;
};

int Nearest(double v) { return static_cast<int>(v + 0.5); }

// Straight down the depth axis: the far face of the first segment at or
// behind the point.
bool ExitAlongDepth(const ViewGraphicsContext* window, NcVec at, WallExit& exit) {
  const int column = Nearest(at.x), row = Nearest(at.y);
  if (column < 0 || row < 0 || column >= window->gridWidth || row >= window->gridHeight) return false;
  for (const Dexblock* s = GridCell(window, column, row); s != nullptr; s = s->next)
    if (s->farDepth <= at.z) {
      exit = {{at.x, at.y, s->farDepth}, s, s->next};
      return true;
    }
  return false;
}

// Across the image: a pixel a step along the longer image axis until the
// point lies outside every segment of its cell. False when the march
// leaves the grid's interior first.
bool ExitAcross(const ViewGraphicsContext* window, NcVec at, NcVec step, WallExit& exit) {
  for (;;) {
    at = at + step;
    const int column = Nearest(at.x), row = Nearest(at.y);
    if (column < 1 || column >= window->gridWidth - 1 || row < 1 || row >= window->gridHeight - 1) return false;
    const Dexblock* front = nullptr;
    const Dexblock* s = GridCell(window, column, row);
    while (s != nullptr && s->farDepth > at.z) front = s, s = s->next;
    if (s != nullptr && s->nearDepth >= at.z) continue;  // still inside material
    exit = {at, front, s};
    return true;
  }
}

// The motion number of the face nearer the exit; the face in front wins a
// tie.
int BoundingFaceMotion(const WallExit& exit) {
  const double frontDepth = exit.front != nullptr ? exit.front->farDepth : 1e30;
  const double behindDepth = exit.behind != nullptr ? exit.behind->nearDepth : -1e30;
  if (frontDepth - exit.image.z <= exit.image.z - behindDepth) return static_cast<int>(DexTagMotion(exit.front->farTag));
  return static_cast<int>(DexTagMotion(exit.behind->nearTag));
}

// The exact surface beyond the grid's exit point, when one is found.
bool RefineExit(const WallExit& exit, NcVec exitPoint, NcVec direction, NcVec& surface) {
  double from[3], along[3], point[3], normal[3];
  exitPoint.Store(from);
  direction.Store(along);
  int result = kNcRayMissed;
  const int number = BoundingFaceMotion(exit);
  if (number == 0) {
    IntersectRaySolids(from, along, point, normal, &result);
  } else {
    const ClTool* tool = nullptr;
    const ClMotion* motion = FindClMotionById(number, &tool);
    if (motion == nullptr) return false;
    if (tool->turningInsert)
      IntersectRayTurnTool(from, along, tool, motion, point, normal, &result);
    else
      IntersectRayMillTool(from, along, tool, motion, point, normal, &result);
  }
  if (result == kNcRayMissed) return false;
  surface = NcVec::Of(point);
  return true;
}

}  // namespace

double MarchWallThickness(const double origin[3], const double direction[3],
                          const ViewGraphicsContext* window, int* result) {
  *result = kNcPickNothing;
  NcPickTransform transform;
  const std::size_t cells = window != nullptr ? static_cast<std::size_t>(window->gridWidth) * window->gridHeight : 0;
  if (window == nullptr || window->cells.size() < cells || !NcBuildPickTransform(window, transform)) return 0.0;
  const NcVec o = NcVec::Of(origin), d = NcVec::Of(direction);
  const NcVec at = transform.ImagePoint(o), step = transform.ImageDirection(d);
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || !std::isfinite(Length(step)))
    return 0.0;
  WallExit exit;
  const double across = std::fmax(std::fabs(step.x), std::fabs(step.y));
  const bool found = across < 1e-8 ? ExitAlongDepth(window, at, exit)
                                   : ExitAcross(window, at, step * (1.0 / across), exit);
  if (!found) return 0.0;
  const NcVec exitPoint = transform.ModelPoint(exit.image);
  NcVec surface;
  if ((exit.front != nullptr || exit.behind != nullptr) && RefineExit(exit, exitPoint, d, surface)) {
    *result = kNcPickExact;
    return Length(surface - o);
  }
  *result = kNcPickPoint;
  return Length(exitPoint - o);
}
