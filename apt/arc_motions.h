// Arcs as chains of straight motions: the arc of a CIRCLE or ARCDAT record
// and the circular interpolation macros. The chord length follows the
// setting CircInterpTolr.
#pragma once

#include <cstdint>

// An arc that has no plane (no previous motion, start on the centre, a zero
// axis, points in one line) or no radius: reported as bad parameters.
inline constexpr std::int16_t kArcBadParameter = 1;

// Appends the chords of the arc from start to end around centre, turning
// counter-clockwise about axis, on a circle of the given radius in the
// start's plane. An end above or below that plane makes a helix: the chords
// climb along the axis in step with the angle turned and the last one ends on
// the end point; such an end straight above the start is a full turn. (i, j, k)
// is the tool axis of the move that ends the arc; under MULTAX/ON the chords
// keep it or turn towards it from the last motion's axis, otherwise they
// take the current tool axis. Result as AddMotion's, or kArcBadParameter.
std::int16_t AddArcMotions(const float start[3], const float end[3], const float centre[3], const float axis[3],
                           float radius, std::int32_t clId, float i, float j, float k);

// Whether AddArcMotions makes an arc from start about the axis through
// centre on the circle of the radius, wherever it ends.
bool ArcHasPlane(const float start[3], const float centre[3], const float axis[3], float radius);

// The macro arc from p1 through the side of p2 to p3 around p4, climbing
// along the arc's normal by the height of p3 above the start plane. Every
// chord records the modal state. Result as AddMotion's, or kArcBadParameter.
std::int16_t AddCircularMotion(const float p1[3], const float p2[3], const float p3[3], const float p4[3],
                               std::int32_t clId);
