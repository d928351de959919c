// Real roots of polynomials of degree 2, 3 and 4. Each solver writes its
// roots to the out arguments in the order it finds them and returns how many
// it wrote. A leading coefficient below 1e-8 in magnitude drops the degree;
// coefficients that are not finite have no roots.
#pragma once

// a x^2 + b x + c. With a > 0 the larger root comes first; a double root is
// written once (r2 untouched).
int SolveQuadratic(double a, double b, double c, double& r1, double& r2);

// a x^3 + b x^2 + c x + d. r0 is the root found by a bracketed Newton
// iteration from outside the roots, r1 and r2 those of the deflated quadratic.
int SolveCubic(double a, double b, double c, double d, double& r0, double& r1, double& r2);

// a x^4 + b x^3 + c x^2 + d x + e by Ferrari's method; roots within 1e-8 of
// an earlier one are written once.
int SolveQuartic(double a, double b, double c, double d, double e, double& r0, double& r1,
                 double& r2, double& r3);
