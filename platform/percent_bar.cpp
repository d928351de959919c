/*
 * Works out the filled width and the percentage text in a plain function, then paints the text
 * twice, clipped to either side of the fill's edge with the colours swapped, so that a digit lying
 * across the edge changes colour within itself. Attach and SetPos just store values and ask for a
 * repaint.
 */
#include "platform/percent_bar.h"

#include <algorithm>
#include <cstdio>

#include <QPainter>
#include <QVBoxLayout>

#include "platform/qt_color.h"

// Divisions round down, so 100% appears only at the full range. Range 200, position 50 and width
// 120 give a filled width of 30 and the text " 25%".
PercentBarLook LookOfPercentBar(int range, int position, int width) {
  if (range <= 0) range = 1;
  position = std::clamp(position, 0, range);
  // Wide enough arithmetic that no bar width overflows the product.
  const long long filled = static_cast<long long>(position) * std::max(width, 0) / range;
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", static_cast<int>(static_cast<long long>(position) * 100 / range));
  return {static_cast<int>(filled), text};
}

PercentBar::PercentBar() { setMinimumHeight(fontMetrics().height() + 4); }

bool PercentBar::Attach(int controlId, QWidget& parent, int range, std::uint32_t barColor,
                        std::uint32_t backgroundColor) {
  auto* control = parent.findChild<QWidget*>(QString::number(controlId));
  if (control == nullptr) return false;
  auto* layout = new QVBoxLayout(control);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout makes the control this widget's parent, so the control deletes the bar along with
  // itself.
  layout->addWidget(this);
  range_ = range;
  bar_ = QtColor(barColor);
  background_ = QtColor(backgroundColor);
  update();
  return true;
}

void PercentBar::SetPos(int position) {
  // A negative position is kept as it is and counts as 0 when painted.
  position_ = std::min(position, range_);
  update();
}

void PercentBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect inside = rect();
  painter.setPen(Qt::black);
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, hence the
  // reduction.
  painter.drawRect(inside.adjusted(0, 0, -1, -1));
  inside.adjust(1, 1, -1, -1);
  const PercentBarLook look = LookOfPercentBar(range_, position_, inside.width());
  const QString text = QString::fromStdString(look.text);
  const QFontMetrics metrics = painter.fontMetrics();
  const int x = inside.left() + (inside.width() - metrics.horizontalAdvance(text)) / 2 + 1;
  // Text is placed by its baseline, so the ascent is added to the top.
  const int y = inside.top() + (inside.height() - metrics.height()) / 2 + 1 + metrics.ascent();
  const QRect filled(inside.left(), inside.top(), look.filledWidth, inside.height());
  const QRect rest(inside.left() + look.filledWidth, inside.top(), inside.width() - look.filledWidth,
                   inside.height());
  for (const auto& [part, fill, ink] : {std::tuple{filled, bar_, background_}, std::tuple{rest, background_, bar_}}) {
    // At 0% the filled part is empty, at 100% the rest.
    if (part.width() <= 0) continue;
    painter.save();
    painter.setClipRect(part);
    painter.fillRect(part, fill);
    painter.setPen(ink);
    painter.drawText(x, y, text);
    painter.restore();
  }
}
