/*
 * Builds a faceted sphere from m rings of n points each plus two poles. The rings are computed
 * about zero, shifted by the origin as they become vertices, then closed with a fan at each pole
 * and bands between neighbouring rings.
 */
#include "modeller/sphere.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "modeller/chord_height.h"
#include "modeller/edge.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/segment_count.h"

namespace {

// An even count whose half is odd, so that one ring lies on the equator.
int RingSegments(double radius) {
  int n = SegmentCount(radius, ChordHeight);
  while (n % 2 != 0) ++n;
  // A count of 22 stays, as its half is 11; 24 has half 12 and becomes 26. The smallest result is
  // 6, and the cap of 3600 grows to 3602.
  if ((n / 2) % 2 == 0) n += 2;
  return n;
}

}  // namespace

Sphere::Sphere(String name, const Vector3& origin, const float& radius)
    : Solid(name), origin(origin), radius(radius) {
  state = 1;
}

void Sphere::Dump(std::FILE* stream, int) {
  char parameters[256];
  // A float printed with %f takes at most 47 characters, so four of them and the labels fit in the
  // buffer.
  std::snprintf(parameters, sizeof parameters, "Radius:\t%f\nOrigin:\t%f,%f,%f\n", radius,
                origin.x, origin.y, origin.z);
  WriteDump(stream, "Sphere Model Dump\n", parameters);
}

void Sphere::WriteStatement(std::FILE* out) {
  std::fprintf(out, "\t%s = Sphere(%g, %g, %g, %g)\n", NameText(), origin.x, origin.y, origin.z,
               radius);
  WritePlacement(out);
}

std::int16_t Sphere::BuildModel(Model*& out) {
  // The negated test also refuses a NaN radius, before a model exists, so out stays untouched.
  if (!(radius > 0.0f)) return -2;
  const int n = RingSegments(radius);
  const int m = n / 2;
  // The sizes follow from the mesh: n = 6 and m = 3 give 24 facets, 42 edges and 20 vertices.
  auto* built = new Model(n * (m + 1), n * (m + 1), (2 * m + 1) * n, m * n + 2);
  Adopt(built);

  // Ring 0 lies nearest the north pole, ring m - 1 nearest the south pole.
  const double step = 2.0 * std::numbers::pi / n;
  std::vector<std::vector<Vector3>> rings(m);
  const auto fillRing = [&](int ring, double ringRadius, double z) {
    for (int i = 0; i < n; ++i) {
      rings[ring].push_back(Vector3(static_cast<float>(ringRadius * std::cos(i * step)),
                                    static_cast<float>(ringRadius * std::sin(i * step)),
                                    static_cast<float>(z)));
    }
  };
  fillRing((m - 1) / 2, radius, 0.0);
  for (int k = 1; k <= (m - 1) / 2; ++k) {
    // phi is the angle from the pole, in steps of pi / (m + 1). With n = 6 the step is 45 degrees:
    // k = 1 fills ring 0 at 45 and ring 2 at 135, and the equator is ring 1.
    const double phi = k * 2.0 * std::numbers::pi / (n + 2);
    fillRing(k - 1, radius * std::sin(phi), radius * std::cos(phi));
    fillRing(m - k, radius * std::sin(phi), -radius * std::cos(phi));
  }

  Vertex* north;
  Vertex* south;
  VertexFindOrAdd(built, Vector3(0, 0, radius).Add(origin), north, true);
  VertexFindOrAdd(built, Vector3(0, 0, -radius).Add(origin), south, true);
  std::vector<std::unique_ptr<VertexList>> ringVertices;
  for (const std::vector<Vector3>& ring : rings) {
    ringVertices.push_back(std::make_unique<VertexList>(n));
    for (const Vector3& point : ring) {
      Vertex* vertex;
      VertexFindOrAdd(built, point.Add(origin), vertex, true);
      ringVertices.back()->Add(vertex);
    }
  }

  FaceList faces(n);
  MakeFan(built, north, *ringVertices.front(), faces, 1);
  MakeFan(built, south, *ringVertices.back(), faces, 2);
  // Each band runs from the southern ring up, so that its faces look out.
  for (int k = 0; k + 1 < m; ++k) {
    MakeBand(built, *ringVertices[k + 1], *ringVertices[k], faces, true);
  }
  // With no sharp edge left, the smooth pipeline gathers the faces round each vertex into one
  // group.
  for (Edge* edge : built->edges) edge->smooth = 1;

  Matrix4 centre;
  centre.Translate(origin.x, origin.y, origin.z);
  // The vertices already include the origin; this call changes only the solid's placement.
  Transform(centre);
  // The box is needed by the interference test's first filter.
  built->ComputeBbox();
  out = built;
  return 1;
}
