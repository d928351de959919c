// How an arc is broken into chords so that no chord strays from the arc by
// more than a tolerance: every profile arc of the engine (turning inserts
// and their cuts, form tools, library cutters and holders) takes its chords
// here, so that two users of one arc meet at the same points.
#pragma once

#include <cmath>

struct ProfileSegment;

// Upper bound on the pieces of one arc, whatever the tolerance.
inline constexpr int kNcMaxArcPieces = 1000;

// The pieces of an arc of the radius over the sweep (radians): the sweep
// divided by the chord angle 2 acos(1 - tolerance / radius), rounded up,
// from 1 to kNcMaxArcPieces. A radius at or below the tolerance takes one
// piece: the arc needs no intermediate points.
int NcArcPieces(double radius, double tolerance, double sweep);

// An arc in a plane: about its centre at its radius, from its start angle
// through its sweep (radians; counter-clockwise when positive).
struct NcFlatArc {
  double centre[2];
  double radius;
  double startAngle;
  double sweep;
};

// The arc of a profile segment, from its start to its end at the start's
// distance from the centre: counter-clockwise for the counter-clockwise
// types (5 and 7), clockwise for the others; a segment whose end is its
// start sweeps nothing.
NcFlatArc NcProfileSegmentArc(const ProfileSegment& segment);

// Calls visit(x, y) for the points between the arc's chords, from its start
// on; its start and end are the caller's. Stops, false, when visit returns
// false.
template <class Visit>
bool NcForEachChordPoint(const NcFlatArc& arc, double tolerance, Visit visit) {
  const int pieces = NcArcPieces(arc.radius, tolerance, std::fabs(arc.sweep));
  for (int k = 1; k < pieces; ++k) {
    const double angle = arc.startAngle + arc.sweep * k / pieces;
    if (!visit(arc.centre[0] + arc.radius * std::cos(angle), arc.centre[1] + arc.radius * std::sin(angle)))
      return false;
  }
  return true;
}
