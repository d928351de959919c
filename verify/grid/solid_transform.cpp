/*
 * Walks a solid's chain of faces once, turning points and normals by the matrix and storing the
 * results in the solid itself, so placing it again overwrites the previous image values.
 */
#include "verify/grid/solid_transform.h"

#include <cmath>

#include "engine/solid_builder.h"
#include "engine/solids_list.h"

namespace {

// Widens to double before multiplying, so rounding to float waits until the results are stored.
void Turn(const float m[16], const float v[3], double out[3]) {
  for (int i = 0; i < 3; ++i)
    out[i] = double(m[i]) * v[0] + double(m[4 + i]) * v[1] + double(m[8 + i]) * v[2];
}

// Unit length unless it is exactly 1 already; a zero vector stays zero.
void Normalise(double v[3]) {
  const double lengthSquared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (lengthSquared == 1.0 || lengthSquared == 0.0) return;
  const double length = std::sqrt(lengthSquared);
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

}  // namespace

void TransformSolid(SolidFace* solid, double tx, double ty, double tz, double scale,
                    const float matrix[16]) {
  const double offset[3] = {tx, ty, tz};
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
      SolidVertex* vertex = use->vertex;
      double point[3], normal[3];
      Turn(matrix, vertex->point, point);
      Turn(matrix, vertex->normal, normal);
      Normalise(normal);
      for (int i = 0; i < 3; ++i) {
        // Starts from the model point, not the last image point, so a vertex visited through
        // several edge uses gets the same result each time.
        vertex->imagePoint[i] = static_cast<float>(scale * point[i] + offset[i]);
        vertex->imageNormal[i] = static_cast<float>(normal[i]);
      }
      // A normal z of -0.8 or 0.8 gives shade 0.8.
      use->shade = std::fabs(vertex->imageNormal[2]);
    });
    double normal[3];
    Turn(matrix, face->normal, normal);
    Normalise(normal);
    face->imageNormalY = static_cast<float>(normal[1]);
    face->imageNormalZ = static_cast<float>(normal[2]);
  }
}
