/*
 * Turns Qt events into calls on the view, with mouse positions cut to whole pixels and keys
 * translated to virtual key codes. For focus and size the QWidget handler runs first and the view
 * is told afterwards. The view is held by reference and has to outlive the widget's event
 * handling.
 */
#include "platform/view_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/doc_template.h"
#include "platform/frame_window.h"

PlatformViewWidget::PlatformViewWidget(PlatformView& view) : view_(view) {
  // Strong focus lets both a click and the Tab key bring keys here; tracking delivers moves even
  // while no button is held.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void PlatformViewWidget::paintEvent(QPaintEvent*) { view_.OnDraw(); }

namespace {

int X(const QMouseEvent& event) { return static_cast<int>(event.position().x()); }
int Y(const QMouseEvent& event) { return static_cast<int>(event.position().y()); }

}  // namespace

void PlatformViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    view_.OnMouse(ViewMouseEvent::kLButtonDown, X(*event), Y(*event));
  else if (event->button() == Qt::RightButton)
    view_.OnMouse(ViewMouseEvent::kRButtonDown, X(*event), Y(*event));
}

void PlatformViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    view_.OnMouse(ViewMouseEvent::kLButtonUp, X(*event), Y(*event));
  else if (event->button() == Qt::RightButton)
    view_.OnMouse(ViewMouseEvent::kRButtonUp, X(*event), Y(*event));
}

void PlatformViewWidget::mouseMoveEvent(QMouseEvent* event) {
  view_.OnMouse(ViewMouseEvent::kMouseMove, X(*event), Y(*event));
}

// A key the view declines goes to QWidget, which lets it travel on to the parent.
void PlatformViewWidget::keyPressEvent(QKeyEvent* event) {
  if (!view_.OnKeyDown(VirtualKeyCode(*event))) QWidget::keyPressEvent(event);
}

void PlatformViewWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  view_.OnSetFocus();
}

void PlatformViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.OnSize(width(), height());
}
