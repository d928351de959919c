// The window of a view: passes its paint, mouse, key, focus and size
// messages on to the view. Views that paint in their own way derive from
// it.
#pragma once

#include <QWidget>

class PlatformView;

class PlatformViewWidget : public QWidget {
 public:
  explicit PlatformViewWidget(PlatformView& view);
  PlatformView& View() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  PlatformView& view_;
};
