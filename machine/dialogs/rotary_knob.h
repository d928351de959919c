// RotaryKnob: the knob control's value and geometry, apart from its window.
// The value lies in a range and is shown by a dot on an arc of 270 degrees
// that runs clockwise from the lower left (the minimum) over the top to
// the lower right (the maximum); a point the knob is dragged to gives the
// value nearest its direction from the centre.
#pragma once

struct KnobDot {
  int x = 0;
  int y = 0;
  int radius = 2;
};

class RotaryKnob {
 public:
  // Stores the range and brings the value into it.
  void SetRange(int low, int high);
  // Stores the value as given.
  void SetPos(int value) { value_ = value; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Pos() const { return value_; }

  // The dot's direction in radians, counter-clockwise from the right:
  // 5/4 pi at the minimum, -1/4 pi at the maximum.
  double DotAngle() const;
  // The dot on a face of width by height pixels (rows from the top).
  KnobDot Dot(int width, int height) const;
  // The value of a point dx right of and dy above the centre: beyond the
  // lower left end the minimum, beyond the lower right end the maximum.
  int ValueAt(int dx, int dy) const;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 50;
};
