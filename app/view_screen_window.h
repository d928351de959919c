// The screen side of a verification view: the view's window as the
// graphics layer sees it, and the widget that paints the view's image.
// Copies of the image made outside a paint ask for a paint of their
// rectangle; the paint copies the image again. Lines and inverted
// rectangles drawn on the window stay over the image until its next copy.
#pragma once

#include <array>
#include <vector>

#include <QPointer>

#include "graphics/screen_window.h"
#include "platform/view_widget.h"

class QPainter;
class PlatformView;

class ViewScreenWindow : public NcScreenWindow {
 public:
  explicit ViewScreenWindow(PlatformView& view) : view_(view) {}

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

  // Paints the view: the background, the view's image through the view's
  // own drawing, then what was drawn over it.
  void Paint(QPainter& painter);

 private:
  PlatformView& view_;
  QPointer<QWidget> widget_;
  QPainter* painter_ = nullptr;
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
