// How finely curved solids are faceted: a circle of radius r is cut into
// chords that lie no farther than the chord height h from it.
#pragma once

// No count goes beyond this, however small the chord height or large the
// radius.
inline constexpr int kMaxSegments = 3600;

// truncate(pi / acos(1 - h / r)), at least 6. A radius of 2h or less, or
// one that is no number, gives 6; a chord height of 0 or less kMaxSegments.
int SegmentCount(double radius, double chordHeight);

// The angle in degrees of an arc of radius r whose chord lies h from it:
// 2 acos(1 - h / r), 360 when r is 2h or less.
double ChordStepAngle(double radius, double chordHeight);

// The number of equal steps, each no larger than step degrees, that cover
// sweep degrees: at least 1, at most kMaxSegments.
int StepCount(double sweep, double step);
