// Intersections of a ray p + t d with bounded analytic surfaces, for picking
// on tool and holder solids. Vectors are three doubles. d need not be of unit
// length: t is in units of d, and hits behind the origin are returned too.
// Each function writes its hits from index 0 into the caller's arrays (one
// slot for patch, disc and annulus, two for sphere, cylinder and cone, four
// for the torus) and returns their number. Near-zero tests are |x| < 1e-8.
// A surface whose frame does not invert has no hits.
#pragma once

// Parallelogram with corner o and edges e1, e2 (bounds included); the
// normal written is n as given.
int RayPlanePatch(const double p[3], const double d[3], const double o[3], const double n[3],
                  const double e1[3], const double e2[3], double* t, double normal[3]);

// Disc about c (rim included). When h is not zero only the half with
// h . (hit - c) <= 0 counts. The normal written is n as given.
int RayDisc(const double p[3], const double d[3], const double c[3], const double n[3],
            double radius, const double h[3], double* t, double normal[3]);

// Ring about c between the two radii (in either order, both rims included).
// The normal written is n as given.
int RayAnnulus(const double p[3], const double d[3], const double c[3], const double n[3],
               double radius1, double radius2, double* t, double normal[3]);

// Spherical cap: the points whose direction N from c lies within alpha
// radians of the unit axis a and, when h is not zero, with h . N <= 0. The
// farther root comes first; normals point at the centre.
int RaySphere(const double p[3], const double d[3], const double c[3], double radius,
              const double a[3], double alpha, const double h[3], double t[2],
              double normal[2][3]);

// Cylinder of radius r from base b to top e over the angles angle0..angle1,
// measured about the axis from reference A, positive towards -B. Normals
// point away from the axis, inwards when reverse is non-zero. When A runs
// along the axis the cylinder is the flat strip through the axis across B,
// with a half disc beyond the top and cut back by a half disc at the base.
int RayCylinderSector(const double p[3], const double d[3], const double b[3], const double e[3],
                      double r, const double referenceA[3], double angle0, double angle1,
                      const double referenceB[3], unsigned char reverse, double t[2],
                      double normal[2][3]);

// Cone from radius r1 at base b to r2 at top e over the angles angle0..angle1,
// measured from reference A towards (axis x A). Normals point towards the axis.
int RayConeSector(const double p[3], const double d[3], const double b[3], const double e[3],
                  double r1, double r2, const double referenceA[3], double angle0, double angle1,
                  double t[2], double normal[2][3]);

// Torus about centre c with orthonormal axes X, Y in its plane and Z along
// its axis, major radius R and minor radius r, over u in lowU..highU (from X
// towards Y, in [0, 2 pi)) and v in lowV..highV (0 on the outer equator, pi/2
// on the top, pi on the inner equator). Hits keep the solver's order; normals
// point outwards, inwards when reverse is non-zero.
int RayTorusSector(const double p[3], const double d[3], const double c[3], const double X[3],
                   const double Y[3], const double Z[3], double R, double r,
                   unsigned char reverse, double lowU, double highU, double lowV, double highV,
                   double t[4], double normal[4][3]);
