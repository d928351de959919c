#include "verify/pick/measure_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "resources/string_table.h"
#include "verify/grid/dexel_segments.h"
#include "verify/pick/pick_info.h"
#include "verify/pick/picking.h"
#include "verify/view/rubber_band.h"
#include "verify/view/section_clip.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

NcMeasureTools ncMeasure;

namespace {

constexpr int kMarkerShade = 6;
// Normals closer to parallel than this (the sine of their angle) meet too
// far away to give a radius.
constexpr double kParallelSine = 1e-6;

bool Turned(const ViewGraphicsContext* view) {
  return (view->viewFlags & (kViewTiltedX | kViewTiltedY)) != 0;
}

// The grid cell under a window position (rows from the bottom): the zoomed
// image shows each cell factor pixels wide from the zoom origin.
void WindowCell(const ViewGraphicsContext* view, int x, int row, int* column, int* cellRow) {
  *column = x;
  *cellRow = row;
  if ((view->viewFlags & kViewZoomed) == 0) return;
  const int factor = std::max(view->zoomFactor, 1);
  *column = view->zoomOrigin[0] + x / factor;
  *cellRow = view->zoomOrigin[1] + row / factor;
}

int RowFromBottom(const ViewGraphicsContext* view, int y) { return view->gridHeight - 1 - y; }

// Runs drawing calls on a view in pixel coordinates, rows from the bottom.
template <typename Draw>
void DrawInPixels(ViewGraphicsContext* view, Draw draw) {
  MakeCurrentWindow(view);
  PushMatrix();
  Viewport(0, view->gridWidth - 1, 0, view->gridHeight - 1);
  SetOrtho(0.0f, static_cast<float>(view->gridWidth), 0.0f, static_cast<float>(view->gridHeight), -1e30f, 1e30f);
  draw();
  PopMatrix();
}

int MarkerArm() { return ncEngine.settings.MarkerRadius - 1; }

// Redraws the picked view's image under the crosshair.
void RemoveCrosshair() {
  ViewGraphicsContext* view = ncMeasure.pickedView;
  if (view == nullptr || !IsGraphicsWindow(view)) return;
  const int radius = ncEngine.settings.MarkerRadius;
  const int row = RowFromBottom(view, ncMeasure.crosshairY);
  SetWaitCursor(1);
  DrawStockImage(view, false, false, false, std::max(ncMeasure.crosshairX - radius, 1), ncMeasure.crosshairX + radius,
                 row + radius, std::max(row - radius, 0));
  SetWaitCursor(0);
}

void ClearPickResults() {
  NcMeasureTools& m = ncMeasure;
  m.surface = NcSurfacePoint{};
  m.pointQuality = m.thicknessQuality = 0;
  m.thickness = 0;
  m.clIdText = m.toolText = m.motionText = " ";
}

// The point, its normal, the motion that cut it, the wall thickness and
// the radius there.
void ResolvePick(ViewGraphicsContext* view, int column, int row) {
  NcMeasureTools& m = ncMeasure;
  ClearPickResults();
  double point[3], normal[3];
  const int quality = CellToWorldPoint(view, column, row, point, normal);
  if (quality == kNcPickNothing) return;
  for (int i = 0; i < 3; ++i) {
    m.pickedPoint[i] = ncSectionPlane.point[i] = static_cast<float>(point[i]);
    m.surface.point[i] = point[i];
    m.surface.normal[i] = normal[i];
  }
  m.pointQuality = quality;
  if (view->viewFlags & kViewSection) {
    DrawStockImage(view, false, false, true, 0, 0, 0, 0);
    DrawPickMarker();
    BlitWindow(view);
  }
  ncEngine.pickWindow = view;
  ncEngine.markerWindow = view;
  ncEngine.markerX = column;
  ncEngine.markerY = RowFromBottom(view, row);
  const NcPickInfo info = FormatPickInfo();
  m.clIdText = info.clIdText;
  m.toolText = info.toolText;
  m.motionText = info.gotoText;
  PickStockPoint();
  if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 0.0) {
    const double inward[3] = {-normal[0], -normal[1], -normal[2]};
    m.thickness = MarchWallThickness(point, inward, view, &m.thicknessQuality);
  }
  RadiusAtCell(column, row);
  RefreshSectionDialog();
  RefreshMeasureSheet();
  ShowStatusText(FormatText(NcText(IDS_PICKED_POINT), point[0], point[1], point[2]));
  m.pointShown = true;
}

// A measured point at a cell: false when the grid gives none.
bool MeasurePoint(ViewGraphicsContext* view, int column, int row, NcSurfacePoint* out) {
  *out = NcSurfacePoint{};
  return CellToWorldPoint(view, column, row, out->point, out->normal) != kNcPickNothing;
}

// An accurate point and normal at a cell with material.
bool AccurateSample(int column, int row, NcSurfacePoint* out) {
  if (ncMeasure.pickedView == nullptr || GridChain(ncMeasure.pickedView, column, row) == nullptr) return false;
  return CellToWorldPoint(ncMeasure.pickedView, column, row, out->point, out->normal) == kNcPickExact;
}

// The plane's (u, v) coordinates of a 3-D vector.
void InPlane(const double v[3], double out[2]) {
  switch (ncMeasure.plane) {
    case kNcPlaneYZ: out[0] = v[2], out[1] = v[1]; break;
    case kNcPlaneZX: out[0] = v[0], out[1] = v[2]; break;
    default: out[0] = v[0], out[1] = v[1]; break;
  }
}

// The circle of two samples into the radius results; false when their
// normals are parallel in the plane.
bool CircleOfSamples(const NcSurfacePoint& a, const NcSurfacePoint& b) {
  double p1[2], n1[2], p2[2], n2[2], centre[2], radius;
  InPlane(a.point, p1);
  InPlane(a.normal, n1);
  InPlane(b.point, p2);
  InPlane(b.normal, n2);
  if (!CircleFromNormals(p1, n1, p2, n2, centre, &radius)) return false;
  NcMeasureTools& m = ncMeasure;
  for (int i = 0; i < 3; ++i) m.centre[i] = a.point[i];
  switch (m.plane) {
    case kNcPlaneYZ: m.centre[2] = centre[0], m.centre[1] = centre[1]; break;
    case kNcPlaneZX: m.centre[0] = centre[0], m.centre[2] = centre[1]; break;
    default: m.centre[0] = centre[0], m.centre[1] = centre[1]; break;
  }
  m.radius = radius;
  return true;
}

// The radius from the samples at two neighbour cells: status as the
// radius results, or -1 when a sample is missing.
int RadiusFromPair(int c1, int r1, int c2, int r2) {
  NcSurfacePoint a, b;
  if (!AccurateSample(c1, r1, &a) || !AccurateSample(c2, r2, &b)) return -1;
  return CircleOfSamples(a, b) ? kNcRadiusFound : kNcRadiusPlane;
}

// A pick in a turned view is refused; the refusal stays until a pick
// goes ahead.
void RefusePick() {
  ReportMessage(NcText(IDS_NO_PICK_IN_ROTATED_WINDOW));
  ncMeasure.pickRefused = true;
}

}  // namespace

bool CircleFromNormals(const double p1[2], const double n1[2], const double p2[2], const double n2[2],
                       double centre[2], double* radius) {
  // The lines p1 + s n1 and p2 + t n2 meet where s n1 - t n2 = p2 - p1.
  const double length1 = std::hypot(n1[0], n1[1]), length2 = std::hypot(n2[0], n2[1]);
  const double cross = n1[0] * n2[1] - n1[1] * n2[0];
  if (!(length1 > 0.0 && length2 > 0.0) || std::fabs(cross) <= kParallelSine * length1 * length2) return false;
  const double du = p2[0] - p1[0], dv = p2[1] - p1[1];
  const double s = (du * n2[1] - dv * n2[0]) / cross;
  centre[0] = p1[0] + s * n1[0];
  centre[1] = p1[1] + s * n1[1];
  *radius = std::hypot(centre[0] - p1[0], centre[1] - p1[1]);
  return std::isfinite(*radius);
}

void CellWindowPosition(const ViewGraphicsContext* view, int column, int row, int* x, int* y) {
  const Dexblock* top = GridChain(view, column, row);
  const double z = top != nullptr ? top->nearDepth : 0.0;
  const int halfWidth = (view->gridWidth - 1) / 2, halfHeight = (view->gridHeight - 1) / 2;
  double c = column, r = row;
  if (view->viewFlags & kViewTiltedX) {
    const double a = view->tiltX * std::numbers::pi / 180.0;
    r = std::trunc(std::cos(a) * (r - halfHeight) + halfHeight - std::sin(a) * z);
  }
  if (view->viewFlags & kViewTiltedY) {
    const double b = view->tiltY * std::numbers::pi / 180.0;
    c = std::trunc(std::cos(b) * (c - halfWidth) + halfWidth + std::sin(b) * z);
  }
  if (view->viewFlags & kViewZoomed) {
    const int factor = std::max(view->zoomFactor, 1);
    c = (c - view->zoomOrigin[0]) * factor;
    r = (r - view->zoomOrigin[1]) * factor;
  }
  *x = static_cast<int>(c);
  *y = RowFromBottom(view, static_cast<int>(r));
}

void DrawPickMarker() {
  NcMeasureTools& m = ncMeasure;
  ViewGraphicsContext* view = m.pickedView;
  if (view == nullptr) return;
  CellWindowPosition(view, m.pickedColumn, m.pickedRow, &m.crosshairX, &m.crosshairY);
  const int c = m.crosshairX, r = RowFromBottom(view, m.crosshairY), arm = MarkerArm();
  DrawInPixels(view, [&] {
    SetPenColor(CurrentColorMap.Entry(DexCode(kMarkerShade, kFixedColorSlot)));
    Move2i(c - arm, r);
    Draw2i(c + arm + 1, r);
    Move2i(c, r - arm);
    Draw2i(c, r + arm + 1);
  });
}

void DrawMeasureMarker(ViewGraphicsContext* view, int column, int row, int* x, int* y) {
  CellWindowPosition(view, column, row, x, y);
  const int c = *x, r = RowFromBottom(view, *y), arm = MarkerArm();
  DrawInPixels(view, [&] {
    Move2i(c - arm, r);
    WindowLine2i(c + arm + 1, r);
    Move2i(c, r - arm);
    WindowLine2i(c, r + arm + 1);
  });
}

void EndMeasureStatus() {
  NcMeasureTools& m = ncMeasure;
  if (m.awaitingSecond || m.pickRefused || m.pointShown) ShowStatusText("");
  m.awaitingSecond = false;
  m.pickRefused = false;
  m.pointShown = false;
}

int SuspendMouseTool() {
  NcMeasureTools& m = ncMeasure;
  const int chosen = m.mouseTool;
  if (m.state == kNcMeasureFirst) {
    m.state = kNcMeasureNone;
    if (m.pickedView != nullptr && IsGraphicsWindow(m.pickedView)) BlitWindow(m.pickedView);
  }
  EndMeasureStatus();
  m.mouseTool = kNcMouseToolPoint;
  return chosen;
}

void ForgetPickedView(const ViewGraphicsContext* view) {
  if (ncMeasure.pickedView == view) ncMeasure.pickedView = nullptr;
}

void ForgetMeasurements() {
  NcMeasureTools fresh;
  fresh.mouseTool = ncMeasure.mouseTool;
  fresh.plane = ncMeasure.plane;
  ncMeasure = fresh;
  RefreshMeasureSheet();
}

void PickPoint(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr) return;
  MakeCurrentWindow(view);
  NcMeasureTools& m = ncMeasure;
  if (action == kNcMouseDown) {
    m.pressColumn = x;
    m.pressRow = RowFromBottom(view, y);
    return;
  }
  if (action != kNcMouseUp) return;
  if (Turned(view)) {
    RefusePick();
    return;
  }
  EndMeasureStatus();
  int column, row;
  WindowCell(view, m.pressColumn, m.pressRow, &column, &row);
  if (GridChain(view, column, row) == nullptr) {
    if (m.pickedView != nullptr) RemoveCrosshair();
    m.pickedView = nullptr;
    return;
  }
  m.pickedColumn = column;
  m.pickedRow = row;
  m.picked = true;
  if (m.pickedView != nullptr) RemoveCrosshair();
  m.pickedView = view;
  DrawPickMarker();
  BlitWindow(view);
  ResolvePick(view, column, row);
}

void MeasureDistance(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr) return;
  MakeCurrentWindow(view);
  NcMeasureTools& m = ncMeasure;
  const int row = RowFromBottom(view, y);
  int column, cellRow;
  WindowCell(view, x, row, &column, &cellRow);
  if (action == kNcMouseDown) {
    if (m.awaitingSecond && m.state == kNcMeasureFirst && m.pickedView == view) {
      SetCrossCursor(true);
      return;
    }
    EndMeasureStatus();
    m.startX = m.lastX = x;
    m.startY = m.lastY = row;
    BlitWindow(view);
    m.state = kNcMeasureNone;
    m.dx = m.dy = m.dz = m.distance = 0;
    if (Turned(view)) {
      RefusePick();
      return;
    }
    SetCrossCursor(true);
    if (GridChain(view, column, cellRow) == nullptr || !MeasurePoint(view, column, cellRow, &m.first)) return;
    m.pickedView = view;
    m.firstCell[0] = column;
    m.firstCell[1] = cellRow;
    DrawMeasureMarker(view, column, cellRow, &m.firstMarker[0], &m.firstMarker[1]);
    m.state = kNcMeasureFirst;
  } else if (action == kNcMouseMove) {
    if (m.state == kNcMeasureNone || (x == m.lastX && row == m.lastY)) return;
    BlitWindow(view);
    int unused[2];
    DrawMeasureMarker(view, m.firstCell[0], m.firstCell[1], &unused[0], &unused[1]);
    m.lastX = x;
    m.lastY = row;
    DrawInPixels(view, [&] {
      Move2i(m.startX, m.startY);
      WindowLine2i(m.lastX, m.lastY);
    });
  } else if (action == kNcMouseUp) {
    if (m.state == kNcMeasureFirst && !m.awaitingSecond && column == m.firstCell[0] && cellRow == m.firstCell[1]) {
      m.awaitingSecond = true;
      ShowStatusText(NcText(IDS_MEASURE_SECOND_POINT));
      SetCrossCursor(false);
      RefreshMeasureSheet();
      return;
    }
    EndMeasureStatus();
    if (m.state != kNcMeasureNone)
      m.state = GridChain(view, column, cellRow) != nullptr && MeasurePoint(view, column, cellRow, &m.second)
                    ? kNcMeasureSecond
                    : kNcMeasureNone;
    if (m.state == kNcMeasureSecond) {
      m.secondCell[0] = column;
      m.secondCell[1] = cellRow;
      DrawMeasureMarker(view, column, cellRow, &m.secondMarker[0], &m.secondMarker[1]);
      ComputeDistance();
    } else {
      BlitWindow(view);
    }
    SetCrossCursor(false);
    RefreshMeasureSheet();
  }
}

void ComputeDistance() {
  NcMeasureTools& m = ncMeasure;
  if (m.pickedView == nullptr || !IsGraphicsWindow(m.pickedView) || m.mouseTool != kNcMouseToolDistance ||
      m.state != kNcMeasureSecond)
    return;
  m.dx = m.dy = m.dz = m.distance = 0;
  NcSurfacePoint a, b;
  if (!MeasurePoint(m.pickedView, m.firstCell[0], m.firstCell[1], &a) ||
      !MeasurePoint(m.pickedView, m.secondCell[0], m.secondCell[1], &b))
    return;
  m.first = a;
  m.second = b;
  m.dx = std::fabs(a.point[0] - b.point[0]);
  m.dy = std::fabs(a.point[1] - b.point[1]);
  m.dz = std::fabs(a.point[2] - b.point[2]);
  m.distance = std::sqrt(m.dx * m.dx + m.dy * m.dy + m.dz * m.dz);
  m.state = kNcMeasureDone;
}

void RadiusAtCell(int column, int row) {
  NcMeasureTools& m = ncMeasure;
  m.centre[0] = m.centre[1] = m.centre[2] = 0;
  m.radius = 0;
  m.radiusStatus = kNcRadiusNone;
  NcSurfacePoint at;
  if (!AccurateSample(column, row, &at)) return;
  int status = RadiusFromPair(column - 1, row, column + 1, row);
  if (status == kNcRadiusPlane) status = RadiusFromPair(column, row - 1, column, row + 1);
  m.radiusStatus = status < 0 ? kNcRadiusNone : status;
}

void ViewMouseTool(ViewGraphicsContext* view, int x, int y, int action) {
  if (ncMeasure.mouseTool == kNcMouseToolDistance)
    MeasureDistance(view, x, y, action);
  else
    PickPoint(view, x, y, action);
}
