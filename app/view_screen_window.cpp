/*
 * Shows a view's image in a Qt widget and keeps what is drawn over it. Outside a paint, ShowImage
 * draws nothing: it notes the changed rectangle, or keeps a foreign image as the overlay, and asks
 * the widget for an update. Paint then calls the view's OnDraw with painter_ set, so that
 * ShowImage draws through it, and puts the overlay, the lines and the inverted rectangles on top
 * in that order.
 */
#include "app/view_screen_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "graphics/pixel_image.h"
#include "platform/doc_template.h"
#include "platform/qt_color.h"

namespace {

const QColor kBackground(192, 192, 192);

}  // namespace

// The rectangle must lie inside the image, as nothing is checked here; ShowImage clips it first.
QImage ImageRect(const NcImage& image, std::span<const std::uint32_t> palette, int left, int top, int width,
                 int height) {
  const bool indexed = image.BitsPerPixel() == 8;
  // Both formats match the bytes of the source pixels, so rows are copied without conversion.
  QImage out(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
  if (indexed) {
    // All 256 entries exist from the start, so a pixel index beyond a short palette shows black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i) table[static_cast<qsizetype>(i)] = QtRgb(palette[i]);
    out.setColorTable(table);
  }
  const int bytesPerPixel = indexed ? 1 : 3;
  for (int y = 0; y < height; ++y) {
    // Rows are counted from the bottom in the source and from the top here: in an image 300 high,
    // row 0 of the window is Row(299).
    const std::uint8_t* row = image.Row(image.Height() - 1 - (top + y));
    std::copy_n(row + left * bytesPerPixel, width * bytesPerPixel, out.scanLine(y));
  }
  return out;
}

int ViewScreenWindow::ClientWidth() const { return view_.ClientWidth(); }
int ViewScreenWindow::ClientHeight() const { return view_.ClientHeight(); }

int ViewScreenWindow::FrameWidth() const { return view_.Frame() == nullptr ? 0 : view_.Frame()->WindowWidth(); }
int ViewScreenWindow::FrameHeight() const { return view_.Frame() == nullptr ? 0 : view_.Frame()->WindowHeight(); }

int ViewScreenWindow::DisplayWidth() const {
  // The guarded pointer becomes null when the widget is deleted; the primary screen then answers,
  // as it does before Attach.
  const QScreen* screen = widget_ ? widget_->screen() : QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : screen->geometry().width();
}

int ViewScreenWindow::DisplayHeight() const {
  const QScreen* screen = widget_ ? widget_->screen() : QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : screen->geometry().height();
}

void ViewScreenWindow::TakeFocus() {
  if (widget_ && !widget_->hasFocus()) widget_->setFocus();
}

void ViewScreenWindow::ShowImage(const NcImage& image, std::span<const std::uint32_t> palette, int left, int top,
                                 int width, int height) {
  left = std::clamp(left, 0, image.Width());
  top = std::clamp(top, 0, image.Height());
  // Cut to what is left of the image: in one 300 wide, a left of 250 with a width of 100 leaves
  // 50.
  width = std::min(width, image.Width() - left);
  height = std::min(height, image.Height() - top);
  if (width <= 0 || height <= 0) return;
  const bool whole = left == 0 && top == 0 && width == image.Width() && height == image.Height();
  // The view's own drawing would not bring another image back at the next paint, so its pixels are
  // converted and kept at once. There is one overlay; a new one replaces the old.
  if (painter_ == nullptr && ownImage_ && &image != ownImage_()) {
    overlay_ = ImageRect(image, palette, left, top, width, height);
    overlayLeft_ = left, overlayTop_ = top;
    if (widget_) widget_->update(left, top, width, height);
    return;
  }
  if (whole && painter_ == nullptr) {
    lines_.clear();
    inverted_.clear();
    // The whole widget is updated, since the overlay may come from a larger image and reach beyond
    // this one.
    if (!overlay_.isNull() && widget_) widget_->update();
    overlay_ = QImage();
  }
  if (painter_ != nullptr) {
    // Only the part the paint exposes is converted and drawn.
    const QRect drawn = QRect(left, top, width, height) & exposed_;
    if (!drawn.isEmpty())
      painter_->drawImage(drawn.topLeft(),
                          ImageRect(image, palette, drawn.x(), drawn.y(), drawn.width(), drawn.height()));
    return;
  }
  // A run copies a little of the image after every motion: the copies wait
  // for the next paint as one rectangle, so that they cost no more than
  // the paint that shows them.
  const QRect changed(left, top, width, height);
  if (!widget_ || unpainted_.contains(changed)) return;
  // The union is the rectangle around both: (0, 0, 10, 10) and (20, 0, 10, 10) wait as (0, 0, 30,
  // 10).
  unpainted_ |= changed;
  widget_->update(unpainted_);
}

void ViewScreenWindow::DrawWhiteLine(int x0, int y0, int x1, int y1) {
  lines_.push_back({x0, y0, x1, y1});
  if (widget_) widget_->update();
}

void ViewScreenWindow::InvertRect(int left, int top, int width, int height) {
  const std::array<int, 4> rect{left, top, width, height};
  // Inverting the same rectangle twice restores the pixels, so an equal entry is removed instead
  // of added. All four numbers must match.
  const auto found = std::find(inverted_.begin(), inverted_.end(), rect);
  if (found != inverted_.end())
    inverted_.erase(found);
  else
    inverted_.push_back(rect);
  if (widget_) widget_->update();
}

void ViewScreenWindow::Paint(QPainter& painter, const QRect& exposed) {
  painter.fillRect(exposed, kBackground);
  // If this stayed set, ShowImage would take later copies inside it as still waiting and ask for
  // no paint.
  unpainted_ = QRect();
  exposed_ = exposed;
  // Set only while OnDraw runs; ShowImage tells a paint from a copy outside one by this pointer.
  painter_ = &painter;
  view_.OnDraw();
  painter_ = nullptr;
  if (!overlay_.isNull()) painter.drawImage(overlayLeft_, overlayTop_, overlay_);
  painter.setPen(Qt::white);
  for (const auto& line : lines_) painter.drawLine(line[0], line[1], line[2], line[3]);
  // Exclusive-or with white flips each colour bit: the grey 192 becomes 63. Lines and overlay lie
  // beneath and are inverted too.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const auto& rect : inverted_) painter.fillRect(rect[0], rect[1], rect[2], rect[3], Qt::white);
}

VerifyViewWidget::VerifyViewWidget(PlatformView& view, ViewScreenWindow& screen)
    : PlatformViewWidget(view), screen_(screen) {
  // Qt need not clear the widget before a paint, because Paint fills the exposed rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void VerifyViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  screen_.Paint(painter, event->rect());
}
