// Orthonormal frames about a direction, and the placement of solids built
// in a local frame.
#pragma once

struct SolidFace;

// Builds the frame rows (u, 0), (a, 0), (u x a, 0), (0, 0, 0, 1) with
// u = a x r normalised, into frame[16]. The reference r is the given one
// unless useDefault, when a perpendicular of a is chosen. False, with the
// frame untouched, when u is (nearly) zero.
bool BuildAxisFrame(bool useDefault, float ax, float ay, float az, const float reference[3],
                    float frame[16]);

// Places every face normal, vertex point and vertex normal of a face list
// built in local coordinates: a local point (x, y, z) goes to
// origin + x * row0 + y * row1 + z * row2 of the frame; normals without the
// origin.
void PlaceSolid(SolidFace* faces, const float frame[16], const float origin[3]);
