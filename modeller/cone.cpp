/*
 * Turns the parameters of a cone or frustum into a faceted solid and writes them out as a dump or
 * a model-file statement. BuildModel checks the dimensions, picks a segment count, adds rings of
 * vertices already placed in the solid's frame and then makes the faces from them. The constructor
 * normalises the axis and takes the other values as given, so bad dimensions first show as -2 from
 * BuildModel.
 */
#include "modeller/cone.h"

#include <cmath>
#include <numbers>

#include "modeller/axis_placement.h"
#include "modeller/chord_height.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/segment_count.h"
#include "modeller/solid_building.h"

Cone::Cone(String name, const Vector3& origin, const float& topRadius, const float& baseRadius,
           const float& height, const Vector3& axis)
    : Solid(name),
      origin(origin),
      topRadius(topRadius),
      baseRadius(baseRadius),
      height(height),
      axis(axis) {
  // The parameter hides the member of the same name, so this-> is needed to reach the stored copy.
  this->axis.Normalize();
  state = 1;
}

void Cone::Dump(std::FILE* stream, int) {
  // Under %f a finite float takes at most 47 characters, so nine of them and the labels stay below
  // 512.
  char parameters[512];
  std::snprintf(parameters, sizeof parameters,
                "RadiusTop:\t%f\nRadiusBase:\t%f\nHeight:\t%f\nOrigin:\t%f,%f,%f\n"
                "Axis:\t%f,%f,%f\n",
                topRadius, baseRadius, height, origin.x, origin.y, origin.z, axis.x, axis.y,
                axis.z);
  WriteDump(stream, "Cone Model Dump\n", parameters);
}

// The statement ends with height, base radius, top radius, while the constructor takes top, base,
// height.
void Cone::WriteStatement(std::FILE* out) {
  std::fprintf(out, "\t%s = Cone(%g, %g, %g, %g, %g, %g, %g, %g, %g)\n", NameText(), origin.x,
               origin.y, origin.z, axis.x, axis.y, axis.z, height, baseRadius, topRadius);
  WritePlacement(out);
}

std::int16_t Cone::BuildModel(Model*& out) {
  // The negated comparisons also reject NaN. On this return nothing has been allocated and out is
  // untouched.
  if (!(topRadius >= 0.0f) || !(baseRadius > 0.0f) || !(height > 0.0f) ||
      axis.Dot(axis) == 0.0) {
    return -2;
  }
  const int n = SegmentCount(baseRadius, ChordHeight);
  const bool apexCone = topRadius == 0.0f;
  // The counts are those of the finished solid: with n = 8 an apex cone has 9 faces, 16 edges and
  // 9 vertices, a frustum 10, 24 and 16.
  auto* built = apexCone ? new Model(n + 1, n + 1, 2 * n, n + 1)
                         : new Model(n + 2, n + 2, 3 * n, 2 * n);
  Adopt(built);
  const Matrix4 frame = PlaceAlongAxis(origin, axis);
  const auto placed = [&frame](float x, float y, float z) {
    Vector3 p(x, y, z);
    p.Transform(frame);
    return p;
  };

  const double step = 2.0 * std::numbers::pi / n;
  VertexList base(n), top(n);
  // Base and top points of one pass share the angle i * step, which pairs the two rings. Stopping
  // before n avoids repeating the first point.
  for (int i = 0; i < n; ++i) {
    const float c = static_cast<float>(std::cos(i * step));
    const float s = static_cast<float>(std::sin(i * step));
    AddRingVertex(built, placed(baseRadius * c, baseRadius * s, 0), base);
    if (!apexCone) AddRingVertex(built, placed(topRadius * c, topRadius * s, height), top);
  }

  Face* face;
  FaceList faces(n + 2);
  if (apexCone) {
    Vertex* apex;
    VertexFindOrAdd(built, placed(0, 0, height), apex, true);
    MakeFan(built, apex, base, faces, 1);
    // The slanted edges stand in for a round surface; the base rim gets no such mark.
    for (const Vertex* corner : base) MarkSmooth(corner, apex);
  } else {
    if (MakeFace(built, top, axis, face) == 1) faces.Add(face);
    MakeBand(built, base, top, faces, true);
    for (int i = 0; i < base.GetCount() && i < top.GetCount(); ++i) {
      MarkSmooth(base.GetAt(i), top.GetAt(i));
    }
  }
  // The base looks against the axis, hence the reversed direction.
  if (MakeFace(built, base, axis.Scale(-1), face) == 1) faces.Add(face);

  Transform(frame);
  // The box is needed by the interference test's first filter.
  built->ComputeBbox();
  out = built;
  return 1;
}
