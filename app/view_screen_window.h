// The screen side of a verification view: the view's window as the
// graphics layer sees it, and the widget that paints the view's image.
// Copies of the image made outside a paint ask for a paint of their
// rectangle; the paint copies the image again. Lines, inverted rectangles
// and other images (a stretched part of the view's image) shown on the
// window stay over the image until its next whole copy.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QImage>
#include <QPointer>

#include "graphics/screen_window.h"
#include "platform/view_widget.h"

class QPainter;
class PlatformView;

// The rectangle (rows from the top) of an image of the graphics layer as a
// Qt image, an 8-bit image through the palette.
QImage ImageRect(const NcImage& image, std::span<const std::uint32_t> palette, int left, int top, int width,
                 int height);

class ViewScreenWindow : public NcScreenWindow {
 public:
  // ownImage gives the view's own image; any other image shown is kept
  // over it. Without one every image shown is the view's own.
  explicit ViewScreenWindow(PlatformView& view, std::function<const NcImage*()> ownImage = {})
      : view_(view), ownImage_(std::move(ownImage)) {}

  void Attach(QWidget* widget) { widget_ = widget; }

  int ClientWidth() const override;
  int ClientHeight() const override;
  int FrameWidth() const override;
  int FrameHeight() const override;
  int DisplayWidth() const override;
  int DisplayHeight() const override;
  void TakeFocus() override;
  void ShowImage(const NcImage& image, std::span<const std::uint32_t> palette, int left, int top, int width,
                 int height) override;
  void DrawWhiteLine(int x0, int y0, int x1, int y1) override;
  void InvertRect(int left, int top, int width, int height) override;

  // Paints the exposed rectangle of the view: the background, the view's
  // image through the view's own drawing, then what was drawn over it.
  void Paint(QPainter& painter, const QRect& exposed);

 private:
  PlatformView& view_;
  std::function<const NcImage*()> ownImage_;
  QPointer<QWidget> widget_;
  QImage overlay_;
  int overlayLeft_ = 0, overlayTop_ = 0;
  QPainter* painter_ = nullptr;
  QRect exposed_;  // the part of the window the paint in progress draws
  QRect unpainted_;  // what copies changed since the last paint
  std::vector<std::array<int, 4>> lines_;
  std::vector<std::array<int, 4>> inverted_;
};

class VerifyViewWidget : public PlatformViewWidget {
 public:
  VerifyViewWidget(PlatformView& view, ViewScreenWindow& screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ViewScreenWindow& screen_;
};
