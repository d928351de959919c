// Cofactors of a 4x4 matrix, shared by the double and float inversions.
#pragma once

// Writes cofactor (i, j) of m to element 4i + j of cofactor (which must not
// be m) and returns the determinant. Every cofactor is formed from m alone.
double MatrixCofactors(const double m[16], double cofactor[16]);
