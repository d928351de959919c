#include <cmath>

#include "engine/dexblock.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/pick/pick_transform.h"
#include "verify/pick/picking.h"
#include "verify/view/section_clip.h"

namespace {

constexpr double kTiny = 1e-8;

void ZeroTinyComponents(double v[3]) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(v[i]) < kTiny) v[i] = 0.0;
}

// The cell's visible surface: its depth and the segment whose near face
// it is (none on the section face). False when the cell shows nothing.
bool VisibleSurface(const ViewGraphicsContext* window, int column, int row, const Dexblock** segment,
                    float* depth, bool* sectionFace) {
  const Dexblock* chain = GridCell(window, column, row);
  *sectionFace = false;
  *segment = nullptr;
  if ((window->viewFlags & kViewSection) == 0) {
    if (chain == nullptr) return false;
    *segment = chain;
    *depth = chain->nearDepth;
    return true;
  }
  const std::uint16_t code = ClipCellToSection(column, row, chain, depth);
  if (code == NcSectionFaceCode()) {
    *sectionFace = true;
    return true;
  }
  for (const Dexblock* s = chain; s != nullptr; s = s->next)
    if (s->nearDepth == *depth) {
      *segment = s;
      return true;
    }
  return false;
}

bool InsideGrid(const ViewGraphicsContext* window, int column, int row) {
  const std::size_t cells = static_cast<std::size_t>(window->gridWidth) * window->gridHeight;
  return column >= 0 && row >= 0 && column < window->gridWidth && row < window->gridHeight &&
         window->cells.size() >= cells;
}

}  // namespace

int CellToWorldPoint(const ViewGraphicsContext* window, int column, int row, double point[3],
                     double normal[3]) {
  for (int i = 0; i < 3; ++i) point[i] = normal[i] = 0.0;
  if (window == nullptr || !InsideGrid(window, column, row)) return kNcPickNothing;
  const Dexblock* segment;
  float depth;
  bool sectionFace;
  NcPickTransform transform;
  if (!VisibleSurface(window, column, row, &segment, &depth, &sectionFace) ||
      !NcBuildPickTransform(window, transform))
    return kNcPickNothing;
  const NcVec grid = transform.ModelPoint({static_cast<double>(column), static_cast<double>(row), depth});
  grid.Store(point);
  if (sectionFace) {
    NcVec::Of(ncSectionPlane.normal).Store(normal);
    return kNcPickExact;
  }
  const ClTool* tool = nullptr;
  const ClMotion* motion = FindClMotionById(static_cast<int>(DexTagMotion(segment->nearTag)), &tool);
  double direction[3];
  transform.ViewDirection().Store(direction);
  double hit[3], hitNormal[3];
  int result;
  IntersectRay(point, direction, tool, motion, hit, hitNormal, &result);
  if (result == kNcRayMissed) return kNcPickPoint;
  for (int i = 0; i < 3; ++i) point[i] = hit[i], normal[i] = hitNormal[i];
  return kNcPickExact;
}

int PickWindowPoint(const ViewGraphicsContext* window, int cursorX, int cursorY, double point[3],
                    double normal[3]) {
  if (window == nullptr) return kNcPickNothing;
  return CellToWorldPoint(window, cursorX, window->gridHeight - 1 - cursorY, point, normal);
}

void IntersectRay(const double origin[3], double direction[3], const ClTool* tool,
                  const ClMotion* motion, double point[3], double normal[3], int* result) {
  *result = kNcRayMissed;
  const double length = Length(NcVec::Of(direction));
  if (length == 0.0 || !std::isfinite(length)) return;
  for (int i = 0; i < 3; ++i) direction[i] /= length;
  if (motion == nullptr)
    IntersectRaySolids(origin, direction, point, normal, result);
  else if (tool != nullptr && tool->turningInsert)
    IntersectRayTurnTool(origin, direction, tool, motion, point, normal, result);
  else
    IntersectRayMillTool(origin, direction, tool, motion, point, normal, result);
  if (*result == kNcRayMissed) return;
  ZeroTinyComponents(point);
  ZeroTinyComponents(normal);
}
