// The geometry shared by the arc makers: the plane of an arc, the angle it
// sweeps and the angle between neighbouring chord points.
#pragma once

struct ArcVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

ArcVector ArcVectorFrom(const float values[3]);
ArcVector operator+(const ArcVector& a, const ArcVector& b);
ArcVector operator-(const ArcVector& a, const ArcVector& b);
ArcVector operator*(double factor, const ArcVector& a);
double Dot(const ArcVector& a, const ArcVector& b);
ArcVector Cross(const ArcVector& a, const ArcVector& b);
// The vector scaled to unit length; false (and the vector unchanged) when
// it is too short to have a direction.
bool MakeUnit(ArcVector& a);

// The tolerance used when the setting is not positive.
inline constexpr double kDefaultArcTolerance = 0.01;
// No arc is cut into more chords than this.
inline constexpr int kMaxArcChords = 10000;

// The arc around a centre: u points from the centre to the start, v a
// quarter-turn ahead of it in the arc's plane.
struct ArcPlane {
  ArcVector centre;
  ArcVector u;
  ArcVector v;
  double radius = 0.0;
  double sweep = 0.0;  // radians, in (0, 2 pi]
  double step = 0.0;   // radians between chord points
};

// Sweep and chord step of an arc whose plane has its centre, u and v set,
// ending at the direction of end - centre. An arc that ends where it starts
// is a full circle. The step keeps the chords within the tolerance of the
// arc (a radius below the tolerance gives one chord), and the chord count
// within kMaxArcChords.
void SetArcSweep(ArcPlane& arc, const ArcVector& end, double tolerance);

// The point at angle theta, on the circle of the arc's radius.
ArcVector ArcPoint(const ArcPlane& arc, double theta);

// The number of chord points before the end point: the angles 0, step,
// 2 step, ... below the sweep.
int ArcChordPoints(const ArcPlane& arc);
