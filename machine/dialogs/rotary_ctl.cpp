/*
 * Draws a knob and turns it under the mouse, leaving value and angles to knob_. A left press
 * starts a drag, each move sets the value and repaints, and only the release reports it through
 * UserSet. ShowPosition sets the same knob from the program's side.
 */
#include "machine/dialogs/rotary_ctl.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr char kClassName[] = "Rotary";
// Marks along the arc, one at each tenth of the range.
constexpr int kTicks = 11;

}  // namespace

CRotaryCtl::CRotaryCtl(QWidget* parent) : CustomControlWidget(parent) {
  setCursor(Qt::ArrowCursor);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::lightGray);
  setPalette(colours);
}

void CRotaryCtl::RegisterClass() {
  RegisterControlClass(kClassName, [](QWidget& parent) { return new CRotaryCtl(&parent); });
}

void CRotaryCtl::ShowPosition(int low, int high, int position) {
  // Range first: SetRange clamps the value it finds, while SetPos stores the position as given.
  knob_.SetRange(low, high);
  knob_.SetPos(position);
  update();
}

// The face, its marks along the arc, then the dot at the value.
void CRotaryCtl::paintEvent(QPaintEvent*) {
  // On a smaller face the radius below would shrink to almost nothing or turn negative.
  if (width() < 10 || height() < 10) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2, height() / 2);
  const double radius = std::min(width(), height()) / 2 - 2;
  QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  shade.setColorAt(0, QColor(245, 245, 245));
  shade.setColorAt(1, QColor(150, 150, 150));
  painter.setPen(QPen(Qt::darkGray, 1.5));
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);

  // A copy of the knob with the range 0..10 reuses its arc for the marks: they stand 270 / 10 = 27
  // degrees apart, with mark 5 at the top.
  RotaryKnob tick = knob_;
  tick.SetRange(0, kTicks - 1);
  painter.setPen(QPen(Qt::black, 1.2));
  for (int i = 0; i < kTicks; ++i) {
    tick.SetPos(i);
    // The sine is negated because angles run counter-clockwise while rows grow downwards.
    const QPointF direction(std::cos(tick.DotAngle()), -std::sin(tick.DotAngle()));
    painter.drawLine(centre + direction * radius * 0.93, centre + direction * radius * 0.99);
  }

  const KnobDot dot = knob_.Dot(width(), height());
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0, 255, 0));
  painter.drawEllipse(QPoint(dot.x, dot.y), dot.radius, dot.radius);
}

void CRotaryCtl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  TurnTo(event->position().toPoint());
}

void CRotaryCtl::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) TurnTo(event->position().toPoint());
}

void CRotaryCtl::mouseReleaseEvent(QMouseEvent* event) {
  // Ignores a release whose press did not start here, and other buttons let go during a drag.
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  UserSet(knob_.Pos());
}

// Measures from the centre with y upwards, as ValueAt expects: on a 100 by 100 face the point (50,
// 10) becomes (0, 40), straight up, which is 50 in a range of 0..100. repaint() draws at once, so
// the dot keeps up with the mouse.
void CRotaryCtl::TurnTo(const QPoint& point) {
  knob_.SetPos(knob_.ValueAt(point.x() - width() / 2, height() / 2 - point.y()));
  repaint();
}
