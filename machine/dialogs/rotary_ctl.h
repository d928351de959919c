// CRotaryCtl: the knob control of window class "Rotary": a face with a dot
// that the user turns with the left button; letting go hands the value to
// the dialog. Its value and geometry are those of RotaryKnob.
#pragma once

#include "machine/dialogs/rotary_knob.h"
#include "platform/custom_control.h"

class CRotaryCtl : public CustomControlWidget {
 public:
  explicit CRotaryCtl(QWidget* parent);

  // Registers the window class "Rotary" for dialog layouts; again is
  // harmless.
  static void RegisterClass();

  void ShowPosition(int low, int high, int position) override;
  const RotaryKnob& Knob() const { return knob_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TurnTo(const QPoint& point);

  RotaryKnob knob_;
  bool dragging_ = false;
};
