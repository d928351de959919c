// Placement of a solid in a window's image space.
#pragma once

struct SolidFace;

// Writes every vertex's image point (scale * (M p) + t) and unit image
// normal, each edge use's shade (|z| of its vertex's image normal) and each
// face's image normal y and z. M turns a point (x, y, z) into
// (m0 x + m4 y + m8 z, m1 x + m5 y + m9 z, m2 x + m6 y + m10 z).
void TransformSolid(SolidFace* solid, double tx, double ty, double tz, double scale,
                    const float matrix[16]);
