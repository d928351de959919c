// Distances between points and the point tolerance of the modeller: points
// closer than 0.0001 are the same point.
#pragma once

#include "foundation/vector3.h"

inline constexpr double kPointTolerance = 0.0001;

double Distance(const Vector3& point, float x, float y, float z);
double Distance(const Vector3& a, const Vector3& b);
// Not farther apart than the point tolerance.
bool Coincides(const Vector3& a, const Vector3& b);
// Farther apart than the point tolerance.
bool IsApart(const Vector3& a, const Vector3& b);
