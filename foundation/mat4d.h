// Mat4d: a 4x4 matrix of sixteen doubles with the Matrix4 layout: row-major,
// row vectors (p' = p x M), translation in elements 12, 13, 14. The
// operations that add a factor put it on the left, so it acts on a point
// before the transform already held. Angles are radians.
#pragma once

using Mat4d = double[16];

// Inverse by cofactors; destination and source may be the same array.
// Returns false on success. Returns true, leaving the destination untouched,
// when the source is singular (determinant 0 or not finite).
bool Mat4dInvert(double destination[16], const double source[16]);
// As Mat4dInvert for float matrices. Also true when the inverse does not fit
// in floats.
bool Mat4dInvertFloat(float destination[16], const float source[16]);

void Mat4dCopy(double destination[16], const double source[16]);
void Mat4dToFloat(float destination[16], const double source[16]);
void Mat4dFromFloat(double destination[16], const float source[16]);

// m = t x m.
void Mat4dMultiply(double m[16], const double t[16]);
// Scale, translation and rotation put on the left of m. A factor of exactly
// 1, an all-zero translation, an angle of 0 or an axis other than 'x', 'y',
// 'z' leave m unchanged.
void Mat4dScale(double m[16], double factor);
void Mat4dTranslate(double m[16], double dx, double dy, double dz);
void Mat4dRotate(double m[16], double angle, char axis);
void Mat4dTranspose(double m[16]);
