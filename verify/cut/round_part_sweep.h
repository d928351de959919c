// Whether a round tool part swept along a straight line meets a flat
// convex polygon, decided on the true round part rather than on a grid's
// samples or a polygon of sides: a linear sweep of a convex part is convex,
// and so is the polygon, so the two meet exactly when the origin lies in
// the difference of the two, which GJK walks towards on their support
// functions.
#pragma once

#include <vector>

// A convex part revolved about its axis, given by the corners of its
// section through the axis on the positive side: radius across the axis
// and height up it, from the tip.
struct NcRoundPart {
  std::vector<double> radius, height;
  bool Empty() const { return radius.empty(); }
};

// The part whose section through the axis is the convex hull of the
// points (radius, height) and their mirror images across the axis, drawn
// in by `slack` all round (the points of the hull at least that far
// inside its outline); empty where nothing is left.
NcRoundPart NcDrawnInRoundPart(const std::vector<double>& radiusHeight, double slack);

// Whether the part, its tip swept from `from` to `to` with its axis along
// the unit `axis`, meets the flat convex polygon of `corners` points (x, y,
// z each). Touching counts as meeting; a decision that has not converged
// within a bounded number of steps counts as not meeting.
bool NcSweptPartMeetsPolygon(const NcRoundPart& part, const double from[3], const double to[3],
                             const double axis[3], const double* polygon, int corners);
