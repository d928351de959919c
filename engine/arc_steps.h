// How finely an arc is broken into chords so that no chord strays from the
// arc by more than a tolerance.
#pragma once

// Upper bound on the pieces of one arc, whatever the tolerance.
inline constexpr int kNcMaxArcPieces = 1000;

// The pieces of an arc of the radius over the sweep (radians): the sweep
// divided by the chord angle 2 acos(1 - tolerance / radius), rounded up,
// from 1 to kNcMaxArcPieces. A radius at or below the tolerance takes one
// piece: the arc needs no intermediate points.
int NcArcPieces(double radius, double tolerance, double sweep);
