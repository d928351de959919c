#include "modeller/revolve_solid.h"

#include <memory>
#include <numbers>
#include <vector>

#include "modeller/axis_placement.h"
#include "modeller/chord_height.h"
#include "modeller/curve_list.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/segment_count.h"
#include "modeller/solid_building.h"

namespace {

// The rings of the whole chain, in order: every curve gives its start and
// samples, the last its end too. A curve that cannot be faceted gives none.
std::vector<PointRing> ChainRings(const CurveList& profile, float chordHeight, int steps) {
  std::vector<PointRing> rings;
  const int count = profile.GetCount();
  for (int i = 0; i < count; ++i) {
    profile.GetAt(i)->Revolve(chordHeight, steps, i + 1 < count ? kStartOnly : kBothEnds, rings);
  }
  return rings;
}

// The profile's Y axis is the axis of revolution. The tool and holder
// solids stand along +z as (0, 0, -1) and the model file's solids along +y
// as (0, 1, 0); any other axis takes the profile's Y along it.
Matrix4 Placement(const Vector3& axis, const Vector3& origin) {
  const float quarter = std::numbers::pi_v<float> / 2;
  Matrix4 m;
  if (axis.x == 0 && axis.y == 0 && (axis.z == 1 || axis.z == -1)) {
    m.RotateAboutAxis(axis.z == 1 ? quarter : -quarter, 0);
  } else if (!(axis.x == 0 && axis.y == 1 && axis.z == 0)) {
    m.RotateAboutAxis(-quarter, 0);
    Matrix4::Multiply(m, m, PlaceAlongAxis(origin, axis));
    return m;
  }
  m.Translate(origin.x, origin.y, origin.z);
  return m;
}

}  // namespace

RevolveSolid::RevolveSolid(String name, const Vector3& origin, const float& axisLength,
                           const Vector3& axis, CurveList* profile)
    : Solid(name), origin(origin), profile(profile), axisLength(axisLength), axis(axis) {
  this->axis.Normalize();
  state = 1;
}

void RevolveSolid::Dump(std::FILE* stream, int) { WriteDump(stream, "Rev Model Dump\n", ""); }

void RevolveSolid::WriteStatement(std::FILE* out) {
  const char* file = profileName.CharAt(0);
  std::fprintf(out, "\t%s = RevolveSolid(%s)\n", NameText(), file ? file : "");
  WritePlacement(out);
}

std::int16_t RevolveSolid::BuildModel(Model*& out) {
  if (!profile || profile->GetCount() == 0 || !(axisLength >= 0.0f) || axis.Dot(axis) == 0.0) {
    return -2;
  }
  float radius = profile->MaxExtent(0);
  if (radius == 0.0f) radius = 0.1f;
  const int steps = SegmentCount(radius, ChordHeight);
  const std::vector<PointRing> points = ChainRings(*profile, ChordHeight, steps);
  const int total = static_cast<int>(points.size());
  if (total < 2) return -1;

  auto* built = new Model(100, 100, 100, 100);
  Adopt(built);
  std::vector<std::unique_ptr<VertexList>> rings;
  for (const PointRing& ring : points) {
    rings.push_back(std::make_unique<VertexList>(static_cast<int>(ring.size())));
    for (const Vector3& point : ring) {
      Vertex* vertex;
      VertexFindOrAdd(built, point, vertex, false);
      rings.back()->Add(vertex);
    }
  }

  // Which way the chain runs along the axis decides which side each face
  // looks to.
  const bool flip = points.back()[0].y > points.front()[0].y;
  const Vector3 firstCapNormal(0, flip ? -1.0f : 1.0f, 0);
  FaceList faces(100);
  Face* face;
  const auto fan = [&](const VertexList& apexRing, const VertexList& ring, bool mode1) {
    Vertex* apex = apexRing.GetAt(0);
    MakeFan(built, apex, ring, faces, mode1 ? 1 : 2);
    for (const Vertex* corner : ring) MarkSmooth(apex, corner);
  };
  for (int k = 0; k + 1 < total; ++k) {
    const VertexList& ring = *rings[k];
    const VertexList& next = *rings[k + 1];
    if (k == 0) {
      if (ring.GetCount() == 1) {
        fan(ring, next, !flip);
      } else if (MakeFace(built, ring, firstCapNormal, face) == 1) {
        faces.Add(face);
      }
    }
    if (ring.GetCount() == next.GetCount()) {
      MakeBand(built, flip ? ring : next, flip ? next : ring, faces, true);
      for (int i = 0; i < ring.GetCount(); ++i) MarkSmooth(ring.GetAt(i), next.GetAt(i));
    }
    if (k == total - 2) {
      if (next.GetCount() == 1) {
        fan(next, ring, flip);
      } else if (MakeFace(built, next, firstCapNormal.Scale(-1), face) == 1) {
        faces.Add(face);
      }
    }
  }

  built->Transform(Placement(axis, origin));
  // The box is needed by the interference test\'s first filter.
  built->ComputeBbox();
  out = built;
  return 1;
}
