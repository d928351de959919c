// The machine view's mouse: the left button pans (an arrow follows the
// drag) or, in zoom mode, zooms to the dragged rectangle; the right button
// orbits the machine about its centre by the drag's share of the window.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/machine_document.h"
#include "app/machine_view.h"

namespace {

// The length of the arrowhead's strokes, in pixels.
constexpr int kArrowhead = 7;
// A drag over the whole window turns the machine this far, in degrees.
constexpr float kOrbitPerWindow = 90.0f;

}  // namespace

// The drag may run in any direction, so the corners are sorted before the rows are flipped. With h
// = 400, a drag from (50, 300) to (200, 100) gives lower left (50, 100) and upper right (200,
// 300).
void ZoomWindowCorners(int x0, int y0, int x1, int y1, int h, Vector3& lowerLeft, Vector3& upperRight) {
  lowerLeft = Vector3(static_cast<float>(std::min(x0, x1)), static_cast<float>(h - std::max(y0, y1)), 0.0f);
  upperRight = Vector3(static_cast<float>(std::max(x0, x1)), static_cast<float>(h - std::min(y0, y1)), 0.0f);
}

void NcMachineView::OnMouse(ViewMouseEvent event, int x, int y) {
  switch (event) {
    case ViewMouseEvent::kLButtonDown: return OnLeftDown(x, y);
    case ViewMouseEvent::kLButtonUp: return OnLeftUp(x, y);
    case ViewMouseEvent::kRButtonDown: return OnRightDown(x, y);
    case ViewMouseEvent::kRButtonUp: return OnRightUp(x, y);
    case ViewMouseEvent::kMouseMove:
      // Moves matter during a left drag alone; an orbit is worked out on release from its two end
      // points.
      if (leftDrag_ != 0) OnLeftMove(x, y);
      return;
  }
}

// Starts a drag at the pressed point and cancels a right drag. The capture keeps the mouse events
// coming when the pointer leaves the window.
void NcMachineView::OnLeftDown(int x, int y) {
  downPoint_ = Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
  anchor_[0] = current_[0] = x;
  anchor_[1] = current_[1] = y;
  arrowhead_ = false;
  SetCapture();
  leftDrag_ = 1;
  rightDrag_ = 0;
}

void NcMachineView::OnLeftMove(int x, int y) {
  // Captured moves can lie outside the window, so the band's end is held to the client area; the
  // inner max keeps the range valid when the window has no size.
  x = std::clamp(x, 0, std::max(ClientWidth() - 1, 0));
  y = std::clamp(y, 0, std::max(ClientHeight() - 1, 0));
  // A pointer pushed along beyond the edge clamps to the same pixel, which needs no repaint.
  if (x == current_[0] && y == current_[1]) return;
  MoveRubberBand(x, y);
}

void NcMachineView::MoveRubberBand(int x, int y) {
  current_[0] = x;
  current_[1] = y;
  SetArrowhead();
  Invalidate();
}

// Places the ends of the two strokes 7 pixels back along the line and 7 to either side. A drag
// from (100, 100) to (120, 100) has its base at (113, 100) and the ends at (113, 93) and (113,
// 107).
void NcMachineView::SetArrowhead() {
  const double dx = current_[0] - anchor_[0], dy = current_[1] - anchor_[1];
  const double length = std::hypot(dx, dy);
  // A line shorter than the head gets none, which also keeps a zero length out of the divisions
  // below.
  arrowhead_ = length >= kArrowhead;
  if (!arrowhead_) return;
  const double ux = dx / length, uy = dy / length;
  const int baseX = anchor_[0] + static_cast<int>((length - kArrowhead) * ux);
  const int baseY = anchor_[1] + static_cast<int>((length - kArrowhead) * uy);
  head1_[0] = baseX + static_cast<int>(kArrowhead * uy);
  head1_[1] = baseY + static_cast<int>(-kArrowhead * ux);
  head2_[0] = baseX + static_cast<int>(-kArrowhead * uy);
  head2_[1] = baseY + static_cast<int>(kArrowhead * ux);
}

void NcMachineView::OnLeftUp(int x, int y) {
  upPoint_ = Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
  // A right press during the drag clears leftDrag_, and the release then moves nothing.
  if (HasCapture() && leftDrag_ != 0) {
    ReleaseCapture();
    const int w = ClientWidth(), h = ClientHeight();
    if (w > 0 && h > 0 && zoomMode_ == 0) {
      float dx = (upPoint_.x - downPoint_.x) / static_cast<float>(w);
      // Window rows grow downwards, so the difference is taken the other way round to make an
      // upward drag positive. Both shares are fractions of the window: 200 pixels right in a width
      // of 800 is 0.25.
      float dy = (downPoint_.y - upPoint_.y) / static_cast<float>(h);
      camera_.Pan(dx, dy);
      Render();
    } else if (w > 0 && h > 0 && downPoint_.x != upPoint_.x && downPoint_.y != upPoint_.y) {
      Vector3 lowerLeft, upperRight;
      // Reached in zoom mode when the drag has both width and height; a click or a straight line
      // would give an empty rectangle.
      ZoomWindowCorners(static_cast<int>(downPoint_.x), static_cast<int>(downPoint_.y), x, y, h, lowerLeft,
                        upperRight);
      viewTransform_.ZoomWindow(lowerLeft, upperRight);
      HeadLight();
      Render();
    }
  }
  EndDrag();
}

void NcMachineView::OnRightDown(int x, int y) {
  leftDrag_ = 0;
  rightDrag_ = 1;
  downPoint_ = Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
  SetCapture();
}

// Orbits on release, about the document's centre, so nothing turns without a document. In a window
// 400 high, a drag 100 down gives 0.25 of 90, or 22.5 degrees, for ax; the horizontal share gives
// ay.
void NcMachineView::OnRightUp(int x, int y) {
  upPoint_ = Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
  NcMachineDoc* document = MachineDocument();
  const int w = ClientWidth(), h = ClientHeight();
  if (HasCapture() && rightDrag_ != 0 && document != nullptr && w > 0 && h > 0) {
    float ax = (upPoint_.y - downPoint_.y) / static_cast<float>(h) * kOrbitPerWindow;
    float ay = (upPoint_.x - downPoint_.x) / static_cast<float>(w) * kOrbitPerWindow;
    camera_.Rotate(ax, ay, document->Centre());
    HeadLight();
    Render();
  }
  ReleaseCapture();
  EndDrag();
}

void NcMachineView::EndDrag() {
  // Read before the flags are cleared: a left drag may have left a band on the window that needs
  // painting away, while a right drag draws none.
  const bool drawn = leftDrag_ != 0;
  downPoint_ = upPoint_ = Vector3(0.0f, 0.0f, 0.0f);
  anchor_[0] = anchor_[1] = current_[0] = current_[1] = 0;
  arrowhead_ = false;
  leftDrag_ = rightDrag_ = 0;
  if (drawn) Invalidate();
}

void NcMachineView::PaintRubberBand(QPainter& painter) const {
  if (leftDrag_ == 0 || (anchor_[0] == current_[0] && anchor_[1] == current_[1])) return;
  painter.save();
  // Inverted pixels stay visible over any colour of the picture.
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  // The raster operation ignores the pen's colour; the pen just says which pixels are inverted.
  painter.setPen(Qt::black);
  if (zoomMode_ != 0) {
    // Normalized, because the drag may end above or to the left of its start.
    painter.drawRect(QRect(QPoint(anchor_[0], anchor_[1]), QPoint(current_[0], current_[1])).normalized());
  } else {
    painter.drawLine(anchor_[0], anchor_[1], current_[0], current_[1]);
    if (arrowhead_) {
      painter.drawLine(current_[0], current_[1], head1_[0], head1_[1]);
      painter.drawLine(current_[0], current_[1], head2_[0], head2_[1]);
    }
  }
  painter.restore();
}
