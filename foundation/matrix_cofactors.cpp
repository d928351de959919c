#include "foundation/matrix_cofactors.h"

namespace {

// 2x2 minors of two rows for every pair of columns a < b, at [a][b].
struct RowPairMinors {
  double at[4][4];
  RowPairMinors(const double m[16], int rowA, int rowB) {
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        at[a][b] = m[4 * rowA + a] * m[4 * rowB + b] - m[4 * rowA + b] * m[4 * rowB + a];
  }
};

// Determinant of the 3x3 made of one row and a pair of rows whose minors are
// given, with column skipped left out, expanded along the single row.
double Minor3(const double* single, const RowPairMinors& pair, int skipped) {
  int c[3];
  for (int k = 0, n = 0; k < 4; ++k)
    if (k != skipped) c[n++] = k;
  return single[c[0]] * pair.at[c[1]][c[2]] - single[c[1]] * pair.at[c[0]][c[2]] +
         single[c[2]] * pair.at[c[0]][c[1]];
}

}  // namespace

double MatrixCofactors(const double m[16], double cofactor[16]) {
  const RowPairMinors lower(m, 2, 3);
  const RowPairMinors upper(m, 0, 1);
  // The 3x3 left by deleting row i is the other row of i's pair together
  // with the opposite pair; expanding along that single row (first or last
  // of the three) gives the same alternating signs either way.
  const int otherRow[4] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) {
    const RowPairMinors& pair = i < 2 ? lower : upper;
    const double* single = m + 4 * otherRow[i];
    for (int j = 0; j < 4; ++j) {
      const double sign = ((i + j) % 2 == 0) ? 1.0 : -1.0;
      cofactor[4 * i + j] = sign * Minor3(single, pair, j);
    }
  }
  return m[0] * cofactor[0] + m[1] * cofactor[1] + m[2] * cofactor[2] + m[3] * cofactor[3];
}
