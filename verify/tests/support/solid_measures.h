// Measures of faceted solids for tests: counts, extent, and the volume
// enclosed by the faces as their normals say (negative or off when a face
// normal points inward).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/solid_builder.h"
#include "engine/solids_list.h"

// Walks a solid's face list once, taking counts and extent from the edge uses and summing one
// signed pyramid per face, with its apex at the origin, into the volume.
struct SolidMeasures {
  int faces = 0;
  int edgeUses = 0;
  // Starts inverted so the first vertex replaces both bounds; an empty solid keeps min above max.
  float min[3] = {1e30f, 1e30f, 1e30f};
  float max[3] = {-1e30f, -1e30f, -1e30f};
  double volume = 0.0;
};

inline SolidMeasures Measure(SolidFace* solid) {
  SolidMeasures m;
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    ++m.faces;
    double area[3] = {0, 0, 0};
    double centre[3] = {0, 0, 0};
    int count = 0;
    ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
      const float* p = use->vertex->point;
      const float* q = use->next->vertex->point;
      // Sums to twice the face's area vector; only its length is used, so the winding does not
      // affect the volume's sign.
      area[0] += (double(p[1]) - q[1]) * (double(p[2]) + q[2]);
      area[1] += (double(p[2]) - q[2]) * (double(p[0]) + q[0]);
      area[2] += (double(p[0]) - q[0]) * (double(p[1]) + q[1]);
      for (int i = 0; i < 3; ++i) {
        centre[i] += p[i];
        m.min[i] = std::min(m.min[i], p[i]);
        m.max[i] = std::max(m.max[i], p[i]);
      }
      ++count;
    });
    m.edgeUses += count;
    const double areaSize = 0.5 * std::sqrt(area[0] * area[0] + area[1] * area[1] + area[2] * area[2]);
    double reach = 0.0;
    for (int i = 0; i < 3; ++i) reach += centre[i] / count * face->normal[i];
    // The stored normal must have unit length. For a cube from 0 to 2, the three faces through the
    // origin add 0 and the others 4 x 2 / 3 each, 8 in all.
    m.volume += areaSize * reach / 3.0;
  }
  return m;
}

inline float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
