// A bar that shows a percentage: the filled part from the left and the
// figure centred over it, its digits in the background colour over the
// bar and in the bar colour beyond it. It takes the place of a control of
// a form, found by its id.
#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

// What the bar paints inside its frame for a range, position and width:
// the filled width and the "%3d%%" text. A range not above 0 counts as 1
// and a position beyond the range as the range.
struct PercentBarLook {
  int filledWidth;
  std::string text;
};
PercentBarLook LookOfPercentBar(int range, int position, int width);

class PercentBar : public QWidget {
 public:
  PercentBar();

  // Takes over the control of the parent whose object name is the id:
  // fills it with the bar. Colours are RGB with red in the low byte. False
  // when the parent has no such control.
  bool Attach(int controlId, QWidget& parent, int range, std::uint32_t barColor, std::uint32_t backgroundColor);
  // The position becomes the smaller of position and range.
  void SetPos(int position);
  int Pos() const { return position_; }
  int Range() const { return range_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int range_ = 100;
  int position_ = 0;
  QColor bar_{0, 0, 255};
  QColor background_{255, 255, 255};
};
