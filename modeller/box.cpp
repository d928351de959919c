/*
 * Builds the boundary model of a box from its corner and edge vectors and writes the box out as a
 * text statement. BuildModel creates the eight vertices first, then joins them by index into six
 * faces, and computes the bounding box last, when the geometry is complete.
 */
#include "modeller/box.h"

#include "modeller/face_builders.h"
#include "modeller/model.h"

namespace {

// Works on a copy, so the edge keeps its length.
Vector3 Unit(Vector3 v) {
  v.Normalize();
  return v;
}

}  // namespace

Box::Box(String name, const Vector3& corner, const Vector3& edgeU, const Vector3& edgeV,
         const Vector3& edgeW)
    : Solid(name), corner(corner), edgeU(edgeU), edgeV(edgeV), edgeW(edgeW) {
  state = 1;
}

// Writes one component per edge, so the sizes are complete only for edgeU along x, edgeV along y
// and edgeW along z.
void Box::WriteStatement(std::FILE* out) {
  std::fprintf(out, "\t%s = Box(%g, %g, %g, %g, %g, %g)\n", NameText(), corner.x, corner.y,
               corner.z, edgeU.x, edgeV.y, edgeW.z);
  WritePlacement(out);
}

std::int16_t Box::BuildModel(Model*& out) {
  auto* built = new Model(6, 6, 12, 8);
  Adopt(built);
  const Vector3 top = corner.Add(edgeW);
  // Points 0 to 3 go round the base and 4 to 7 lie above them in the same order.
  const Vector3 points[8] = {corner,   corner.Add(edgeU), corner.Add(edgeU).Add(edgeV),
                             corner.Add(edgeV), top,      top.Add(edgeU),
                             top.Add(edgeU).Add(edgeV), top.Add(edgeV)};
  Vertex* v[8];
  for (int i = 0; i < 8; ++i) VertexFindOrAdd(built, points[i], v[i], false);

  const Vector3 u = Unit(edgeU), w = Unit(edgeW), vv = Unit(edgeV);
  const struct {
    int a, b, c, d;
    // Unit edges serve as face normals, which presumes mutually perpendicular edges. The corner
    // order doesn't always turn positively about the normal: 0, 1, 2, 3 turns about +w for
    // right-handed edges, yet that face points along -w.
    Vector3 normal;
  } sides[] = {{0, 1, 2, 3, w.Scale(-1)}, {1, 2, 6, 5, u},  {6, 7, 4, 5, w},
               {0, 3, 7, 4, u.Scale(-1)}, {2, 3, 7, 6, vv}, {0, 1, 5, 4, vv.Scale(-1)}};
  for (const auto& side : sides) {
    Face* face;
    MakeQuadFace(built, v[side.a], v[side.b], v[side.c], v[side.d], side.normal, face);
  }
  built->ComputeBbox();
  out = built;
  return 1;
}
