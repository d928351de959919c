// The virtual trackball that turns the setup view freely: the mouse path
// over a sphere (a hyperbolic sheet away from its middle) gives rotations
// that add up, as a unit quaternion (x, y, z, w), while the button is held.
#pragma once

struct ViewGraphicsContext;

inline constexpr float kTrackballRadius = 0.8f;
// Additions between two renormalisations of the summed rotation.
inline constexpr int kQuatAdditionsPerNormalise = 97;

// The rotation that takes point p1 to p2 (coordinates -1..1 across the
// window); the identity when they coincide.
void Trackball(float q[4], float p1x, float p1y, float p2x, float p2y);
// The height of (x, y) on the trackball's surface.
float ProjectToSphere(float r, float x, float y);
// A rotation by angle (radians) about an axis; the identity about a zero
// axis.
void AxisToQuat(const float axis[3], float angle, float q[4]);
// out := the rotation q1 followed by q2 (out may be either). Every
// kQuatAdditionsPerNormalise + 1-th call renormalises the result.
void AddQuats(const float q1[4], const float q2[4], float out[4]);
// Scales q to unit length; a zero q becomes the identity.
void NormalizeQuat(float q[4]);
// The row-major rotation matrix of a unit quaternion.
void BuildRotMatrix(float m[16], const float q[4]);
// Restarts the count of additions (tests).
void ResetQuatAdditions();

// The trackball drag of a view (kNcMouseDown, Move, Up; rows from the top):
// each move turns the view matrix taken at the press by the summed
// rotation and redraws the wire frame; the release keeps the result.
void TrackballDrag(ViewGraphicsContext* view, int x, int y, int action);
