/*
 * Draws the shapes of a bar bitmap into pixmaps and derives the indeterminate look of a button
 * from a finished image. Shapes are painted in list order, so later ones cover earlier ones.
 */
#include "platform/bar_image_painter.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>

#include "platform/qt_color.h"

namespace {

QPolygonF Points(const std::vector<float>& points) {
  QPolygonF polygon;
  // Values are taken as x, y pairs; an odd one at the end is dropped, so 5 values give 2 points.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) polygon << QPointF(points[i], points[i + 1]);
  return polygon;
}

void PaintShape(QPainter& painter, const BarShape& shape) {
  // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
  painter.setPen(shape.line == kNoColor ? QPen(Qt::NoPen) : QPen(QtColor(shape.line), 0));
  painter.setBrush(shape.fill == kNoColor ? QBrush(Qt::NoBrush) : QBrush(QtColor(shape.fill)));
  const std::vector<float>& p = shape.points;
  switch (shape.kind) {
    case BarShapeKind::kRect:
    case BarShapeKind::kEllipse: {
      // The four values are x, y, width and height; a shape with any other count draws nothing.
      // For x 0 and width 16 the outline runs from 0 to 15.
      if (p.size() != 4) return;
      // The outline lies on the box's outer pixels.
      const QRectF box(p[0], p[1], p[2] - 1, p[3] - 1);
      if (shape.kind == BarShapeKind::kEllipse) {
        painter.drawEllipse(box);
      } else {
        // The fill takes the full box, not the reduced one of the outline. The brush is then
        // cleared so that drawRect does not fill a second time.
        if (shape.fill != kNoColor) painter.fillRect(QRectF(p[0], p[1], p[2], p[3]), QtColor(shape.fill));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
      }
      return;
    }
    case BarShapeKind::kPolygon:
      painter.drawPolygon(Points(p));
      return;
    case BarShapeKind::kPolyline:
      painter.drawPolyline(Points(p));
      return;
  }
}

}  // namespace

QPixmap PaintBarImage(const BarBitmap& bitmap, int index) {
  QPixmap image(bitmap.imageWidth, bitmap.imageHeight);
  image.fill(Qt::transparent);
  if (index < 0 || index >= static_cast<int>(bitmap.images.size())) return image;
  QPainter painter(&image);
  // Small images stay crisp; the larger ones are smoothed.
  painter.setRenderHint(QPainter::Antialiasing, bitmap.imageWidth > 16);
  for (const BarShape& shape : bitmap.images[static_cast<std::size_t>(index)].shapes) PaintShape(painter, shape);
  return image;
}

QPixmap IndeterminateImage(const QPixmap& image, const QPalette& palette) {
  QPixmap result(image.size());
  // The dither brush covers just part of the pixels, so the button colour must lie beneath it to
  // show through the gaps.
  result.fill(palette.color(QPalette::Button));
  QPainter painter(&result);
  QBrush dither(palette.color(QPalette::Light), Qt::Dense4Pattern);
  painter.fillRect(result.rect(), dither);
  QStyleOption option;
  option.palette = palette;
  painter.drawPixmap(0, 0, QApplication::style()->generatedIconPixmap(QIcon::Disabled, image, &option));
  return result;
}
