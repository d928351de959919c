/*
 * Turns mouse drags into a tilt, a light direction or a zoom of a view. A press sizes the shared
 * preview and, for a tilt or zoom, notes its start in the shared drag record; a move stores the
 * new value in the view and paints a coarse preview from the grid; a release updates the view's
 * flags and has the full image drawn. Moves and releases build on what the press left, so a press
 * has to come first. The full zoomed image is rendered from the origin that the release works out.
 */
#include "verify/view/image_drags.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/grid/floor_events.h"
#include "verify/view/cell_shading.h"
#include "verify/view/rubber_band.h"
#include "verify/view/stock_shading.h"
#include "verify/view/view_flags.h"
#include "verify/view/view_images.h"

NcPreviewSize ncPreview;

namespace {

constexpr int kLeastPreview = 10;
// Far below the depths of a grid, so the first segment end that lands on a pixel wins it.
constexpr float kNoDepth = -1e30f;
constexpr float kHalfTurn = 180.0f;
constexpr int kZoomSteps = 10;  // zoom factor steps over the view's height

// What a drag keeps from its press to its release; one drag at a time.
struct ImageDrag {
  int pressX = 0, pressY = 0;
  // Whole degrees; the moves add their angle to these.
  int startTiltX = 0, startTiltY = 0;
  char axis = 'y';
  int pressRow = 0;
};

ImageDrag drag;

// The cell count is checked as well as the size, so that a view whose cells do not match its
// dimensions is left alone.
bool HasGrid(const ViewGraphicsContext* view) {
  return view->gridWidth > 0 && view->gridHeight > 0 &&
         view->cells.size() == static_cast<std::size_t>(view->gridWidth) * view->gridHeight;
}

// A block of pixel rows, bottom first, each padded to 4 bytes.
class PixelBlock {
 public:
  // Sets the size and fills the rows with zeros. On false the block must not be stored to or
  // shown; the callers return at once.
  bool Allocate(int width, int height) {
    width_ = width;
    height_ = height;
    stride_ = RowStride(width, NcPixelBytes() * 8);
    try {
      bytes_.assign(stride_ * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
      ReportMessage(NcText(IDS_OUT_OF_MEMORY));
      return false;
    }
    return true;
  }
  // Does no range check: x and row must lie inside the allocated size.
  void Store(int x, int row, std::uint16_t code) {
    StorePixelColor(bytes_.data() + stride_ * row + static_cast<std::size_t>(x) * NcPixelBytes(), code, 0);
  }
  // Copies the block into the view's image with its top-left corner at
  // (left, top; rows from the top) and shows that part of the image.
  void Show(ViewGraphicsContext* view, int left, int top) const {
    // The copy goes to the current graphics context, so the view is made current for it and the
    // former one is put back.
    ViewGraphicsContext* current = CurrentGraphicsContext;
    CurrentGraphicsContext = view;
    // The image counts rows from the bottom. With a grid 400 high, top 100 and a block of 200
    // rows, the top row is 299 and rows 100 to 299 are shown.
    const int topRow = view->gridHeight - 1 - top;
    CopyPixelBlock(bytes_.data(), width_, height_, left, topRow);
    CurrentGraphicsContext = current;
    BlitWindowRect(view, left, left + width_ - 1, topRow - height_ + 1, topRow);
  }

 private:
  int width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// One preview line across the view turned about an axis: the grid line
// through `fixed` (a row for Y, a column for X) sampled every step cells,
// each segment end turned about the line's middle; the nearest end wins.
void TurnedLine(const ViewGraphicsContext* view, bool aboutX, int fixed, float degrees, int length,
                std::vector<std::uint16_t>& codes, std::vector<float>& depths) {
  const int step = ncPreview.step;
  const double radians = degrees * std::numbers::pi / 180.0;
  // The computed sine of a half turn is a tiny non-zero number, which could push a position just
  // under a whole pixel and lose one in the cast. At exactly 180 degrees it is therefore set to
  // zero.
  const double sine = degrees == kHalfTurn ? 0.0 : std::sin(radians), cosine = std::cos(radians);
  const double centre = (length - 1) / 2.0;
  // The buffers are shared by all lines of a preview, so each line starts by clearing them.
  std::fill(codes.begin(), codes.end(), NcBackgroundCode());
  std::fill(depths.begin(), depths.end(), kNoDepth);
  for (int i = 0; i < length; ++i) {
    const Dexblock* chain = aboutX ? GridChain(view, fixed, i * step) : GridChain(view, i * step, fixed);
    // The part of the turned position that depends on i alone, worked out once for the whole
    // chain.
    const double along = cosine * (i - centre) + centre;
    for (const Dexblock* s = chain; s != nullptr; s = s->next)
      for (int end = 0; end < 2; ++end) {
        // Depths are in cells while i counts preview pixels, so the depth is scaled too: 30 cells
        // at step 3 are 10 pixels.
        const double z = (end == 0 ? s->nearDepth : s->farDepth) / step;
        // At 90 degrees with length 101 the middle is 50; an end at i = 60 with z = 20 lands on
        // pixel 70 at depth -10.
        const int to = static_cast<int>(z * sine + along);
        const float depth = static_cast<float>(z * cosine - sine * (i - centre));
        // Ends turned out of the line are dropped, and at equal depth the first one stays. Only
        // segment ends are plotted, so background can show between them.
        if (to < 0 || to >= length || depth <= depths[to]) continue;
        depths[to] = depth;
        codes[to] = end == 0 ? s->nearCode : s->farCode;
      }
  }
}

void DrawTiltPreview(ViewGraphicsContext* view) {
  const bool aboutX = drag.axis == 'x';
  const int width = ncPreview.width, height = ncPreview.height;
  PixelBlock block;
  if (width < 1 || height < 1 || !block.Allocate(width, height)) return;
  const int length = aboutX ? height : width;
  std::vector<std::uint16_t> codes(static_cast<std::size_t>(length));
  std::vector<float> depths(static_cast<std::size_t>(length));
  // Rows count upwards but the mouse's y counts downwards. The minus sign makes near material
  // follow the pointer down, as it follows it to the right for the Y axis.
  const float degrees = aboutX ? -view->tiltX : view->tiltY;
  const int lines = aboutX ? width : height;
  for (int line = 0; line < lines; ++line) {
    TurnedLine(view, aboutX, line * ncPreview.step, degrees, length, codes, depths);
    // About X a line is a column of the block and i its row; about Y it is the other way round.
    for (int i = 0; i < length; ++i) aboutX ? block.Store(line, i, codes[i]) : block.Store(i, line, codes[i]);
  }
  block.Show(view, ncPreview.left, ncPreview.top);
}

// The shade a cell shows under the view's light, from the depth slopes to
// its right and upper neighbours; the background where one is empty.
std::uint16_t LitCellCode(const ViewGraphicsContext* view, int column, int row) {
  const Dexblock* cell = GridChain(view, column, row);
  const Dexblock* right = GridChain(view, column + 1, row);
  const Dexblock* upper = GridChain(view, column, row + 1);
  if (cell == nullptr || right == nullptr || upper == nullptr) return NcBackgroundCode();
  // The surface normal is (-slope in x, -slope in y, 1). The neighbours are the next grid cells
  // whatever the preview step, so the slopes keep full resolution.
  const double nx = -(right->nearDepth - cell->nearDepth), ny = -(upper->nearDepth - cell->nearDepth);
  const double length = std::sqrt(nx * nx + ny * ny + 1.0);
  const float* light = view->light;
  // A flat cell has the normal (0, 0, 1), so a light of (0.6, 0, 0.8) gives it an intensity of
  // 0.8.
  const double intensity = (nx * light[0] + ny * light[1] + light[2]) / length;
  const ColorMap& map = CurrentColorMap;
  // A surface turned away from the light gives a negative value, which would spoil the slot bits
  // once shifted; it gets shade 0 instead.
  const int shade = std::max(static_cast<int>(intensity * map.highestShade), 0);
  return static_cast<std::uint16_t>((cell->nearCode & map.slotMask) | (shade << map.shadeShift));
}

void DrawLightPreview(ViewGraphicsContext* view) {
  PixelBlock block;
  if (ncPreview.width < 1 || ncPreview.height < 1 || !block.Allocate(ncPreview.width, ncPreview.height)) return;
  for (int row = 0; row < ncPreview.height; ++row)
    for (int column = 0; column < ncPreview.width; ++column)
      block.Store(column, row, LitCellCode(view, column * ncPreview.step, row * ncPreview.step));
  block.Show(view, ncPreview.left, ncPreview.top);
}

// The zoomed image of a region: the cell under each pixel is the origin
// plus the pixel position over the factor, sampled every step cells.
// Codes come from `code` (column, row); cells outside the grid show the
// background.
template <typename CodeOf>
void FillZoomBlock(const ViewGraphicsContext* view, PixelBlock& block, int width, int height, int originColumn,
                   int originRow, int factor, int step, CodeOf code) {
  for (int row = 0; row < height; ++row) {
    // The division comes first, so that all pixels of a square share one cell: with factor 4 and
    // step 2, rows 0 to 3 show the origin and rows 4 to 7 the cell two further on.
    const int cellRow = originRow + row / factor * step;
    for (int x = 0; x < width; ++x) {
      const int cellColumn = originColumn + x / factor * step;
      const bool inside = cellColumn >= 0 && cellRow >= 0 && cellColumn < view->gridWidth && cellRow < view->gridHeight;
      block.Store(x, row, inside ? code(cellColumn, cellRow) : NcBackgroundCode());
    }
  }
}

void DrawZoomPreview(ViewGraphicsContext* view) {
  const int factor = std::max(view->zoomFactor, 1), step = ncPreview.step;
  PixelBlock block;
  if (ncPreview.width < 1 || ncPreview.height < 1 || !block.Allocate(ncPreview.width, ncPreview.height)) return;
  // The centre is not clamped here, so near an edge the preview can show background. The release
  // moves the region inside the view.
  const int originColumn = view->zoomCentre[0] - view->gridWidth / factor / 2;
  const int originRow = view->zoomCentre[1] - view->gridHeight / factor / 2;
  FillZoomBlock(view, block, ncPreview.width, ncPreview.height, originColumn, originRow, factor, step,
                [&](int c, int r) { return NcVisibleCellCode(GridChain(view, c, r)); });
  block.Show(view, ncPreview.left, ncPreview.top);
}

int TruncatedDegrees(float degrees) { return static_cast<int>(degrees); }

// Keeps the zoomed region of a centre inside the view along one axis.
int ClampZoomCentre(int centre, int half, int size) {
  // For size 400 and half 50, a centre of 30 becomes 50, and 380 becomes 349, whose region starts
  // at 299.
  if (centre < half) return half;
  if (centre + half >= size) return centre - (centre + half - size + 1);
  return centre;
}

}  // namespace

void SetPreviewSize(const ViewGraphicsContext* view) {
  const int width = view->gridWidth, height = view->gridHeight;
  const int limit = ncEngine.settings.WindowRotateSize;
  const int widthLimit = std::max(std::min(width, limit), kLeastPreview);
  const int heightLimit = std::max(std::min(height, limit), kLeastPreview);
  // The test is strict: a view of 400 by 400 with a limit of 200 gets step 3 and a preview of 133,
  // as step 2 gives exactly 200. A limit above the view's size is cut to that size, so a view of
  // 10 or more cells gets at least step 2.
  int step = 1;
  while (!(width / step < widthLimit && height / step < heightLimit)) ++step;
  ncPreview.step = step;
  ncPreview.width = width / step;
  ncPreview.height = height / step;
  ncPreview.left = (width - ncPreview.width) / 2;
  ncPreview.top = (height - ncPreview.height) / 2;
}

// 190 becomes -170, and -180 becomes 180.
float WrapTiltAngle(float degrees) {
  while (degrees > kHalfTurn) degrees -= 2 * kHalfTurn;
  while (degrees <= -kHalfTurn) degrees += 2 * kHalfTurn;
  return degrees;
}

void DragTilt(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr || !HasGrid(view)) return;
  MakeCurrentWindow(view);
  const int width = view->gridWidth, height = view->gridHeight;
  if (action == kNcMouseDown) {
    // Only the tilt stops a running run; the light and zoom drags leave it going.
    if (ncEngine.running) NcFloorReports().stopRun();
    SetPreviewSize(view);
    drag.pressX = x;
    drag.pressY = y;
    drag.startTiltX = TruncatedDegrees(view->tiltX);
    drag.startTiltY = TruncatedDegrees(view->tiltY);
    // The press picks the axis for the whole drag. In a view of 400 by 300, a press at (350, 160)
    // is 150 from the middle across and 10 down, so it turns about Y; a tie also gives Y.
    drag.axis = std::abs(x - width / 2) >= std::abs(y - height / 2) ? 'y' : 'x';
    DrawTiltPreview(view);
  } else if (action == kNcMouseMove) {
    // A drag over the full height or width is a half turn: 100 pixels of 400 add 45 degrees. The
    // angle is counted from the press, not from the last move, so rounding does not add up.
    if (drag.axis == 'x')
      view->tiltX = WrapTiltAngle(static_cast<float>(y - drag.pressY) / height * kHalfTurn + drag.startTiltX);
    else
      view->tiltY = WrapTiltAngle(static_cast<float>(x - drag.pressX) / width * kHalfTurn + drag.startTiltY);
    DrawTiltPreview(view);
  } else if (action == kNcMouseUp) {
    SetWaitCursor(1);
    const std::uint32_t axisFlag = drag.axis == 'x' ? kViewTiltedX : kViewTiltedY;
    view->lastRotation = {drag.axis == 'x' ? view->tiltX : view->tiltY, drag.axis};
    view->viewFlags &= ~(kViewLightMoved | kViewTranslucent);
    // Toggling a flag that is already set would clear it, so a view already tilted about this axis
    // is just drawn again. Otherwise the flag of the other tilt is passed along with the new one.
    if ((view->viewFlags & axisFlag) == 0)
      ToggleViewFlag(view, axisFlag | (view->viewFlags & (kViewTiltedX | kViewTiltedY)));
    else
      DrawStockImage(view, false, false, true, 0, 0, 0, 0);
    SetWaitCursor(0);
  }
}

// The zoom origin needs no reset, since a release that zooms computes it before the image is
// drawn.
void ForgetImageDrags(ViewGraphicsContext* view) {
  view->viewFlags &= ~(kViewTiltedX | kViewTiltedY | kViewLightMoved | kViewZoomed);
  view->tiltX = view->tiltY = 0.0f;
  view->lastRotation = ViewRotation{};
  view->zoomFactor = 1;
  view->zoomCentre[0] = view->zoomCentre[1] = 0;
}

void DragLight(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr || !HasGrid(view)) return;
  MakeCurrentWindow(view);
  if (action == kNcMouseDown || action == kNcMouseMove) {
    if (action == kNcMouseDown) SetPreviewSize(view);
    const int width = view->gridWidth, height = view->gridHeight;
    // At least 1, so that a view one cell wide or high does not divide by zero.
    const float radius = static_cast<float>(std::max(std::min(width / 2, height / 2), 1));
    // Places the pointer on a unit half sphere over the view, with v upwards. In a view of 400 by
    // 400, the point (320, 200) gives u = 0.6, v = 0 and a z of 0.8.
    float u = (x - width / 2) / radius, v = (height - y - height / 2) / radius;
    const float squared = u * u + v * v;
    // A pointer outside the circle is drawn back to its rim, where the light comes from the side.
    if (squared >= 1.0f) {
      const float length = std::sqrt(squared);
      u /= length, v /= length;
    }
    view->light[0] = u;
    view->light[1] = v;
    // On the rim, rounding can leave the difference just below zero; without fabs the root would
    // be NaN.
    view->light[2] = std::sqrt(std::fabs(1.0f - u * u - v * v));
    DrawLightPreview(view);
  } else if (action == kNcMouseUp) {
    if ((view->viewFlags & kViewLightMoved) == 0)
      ToggleViewFlag(view, kViewLightMoved | (view->viewFlags & (kViewTiltedX | kViewTiltedY | kViewTranslucent)));
    else
      DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  }
}

void DragZoom(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr || !HasGrid(view)) return;
  MakeCurrentWindow(view);
  const int width = view->gridWidth, height = view->gridHeight;
  // The grid's rows count from the bottom, the mouse's from the top.
  const int row = height - 1 - y;
  if (action == kNcMouseDown) {
    SetPreviewSize(view);
    view->zoomCentre[0] = x;
    view->zoomCentre[1] = row;
    view->zoomFactor = 1;
    drag.pressRow = row;
    DrawZoomPreview(view);
  } else if (action == kNcMouseMove) {
    // Dragging up magnifies: 120 rows in a view 400 high give factor 3. Dragging down, or too
    // little, stays at 1.
    view->zoomFactor = std::max((row - drag.pressRow) * kZoomSteps / height, 1);
    DrawZoomPreview(view);
  } else if (action == kNcMouseUp) {
    SetWaitCursor(1);
    const int factor = std::max(view->zoomFactor, 1);
    // Factor 1 means no zoom, so the flag is cleared before the whole view is drawn.
    if (factor == 1) {
      view->viewFlags &= ~kViewZoomed;
      DrawStockImage(view, false, false, true, 0, 0, 0, 0);
    } else {
      const int halfWidth = width / factor / 2, halfHeight = height / factor / 2;
      // The centre is clamped first because the origin is derived from it, and both must be set
      // before the redraw reads them.
      view->zoomCentre[0] = ClampZoomCentre(view->zoomCentre[0], halfWidth, width);
      view->zoomCentre[1] = ClampZoomCentre(view->zoomCentre[1], halfHeight, height);
      view->zoomOrigin[0] = view->zoomCentre[0] - halfWidth;
      view->zoomOrigin[1] = view->zoomCentre[1] - halfHeight;
      if (view->viewFlags & kViewZoomed)
        DrawStockImage(view, false, false, true, 0, 0, 0, 0);
      else
        ToggleViewFlag(view, kViewZoomed);
    }
    SetWaitCursor(0);
  }
}

// The caller must pass a view with a matching grid, as this is not checked here. The block has the
// grid's full size and step 1, so it covers the view from its top-left corner.
bool NcDrawZoomedView(ViewGraphicsContext* view) {
  PixelBlock block;
  const int width = view->gridWidth, height = view->gridHeight;
  if (!block.Allocate(width, height)) return false;
  // Taken once for the view, as the options serve every cell. The colour call takes the row before
  // the column, unlike GridChain.
  const NcShadeOptions options = NcViewShadeOptions(view);
  FillZoomBlock(view, block, width, height, view->zoomOrigin[0], view->zoomOrigin[1], std::max(view->zoomFactor, 1), 1,
                [&](int c, int r) { return ComputeCellColor(view, GridChain(view, c, r), r, c, options); });
  block.Show(view, 0, 0);
  return true;
}
