// The interference test of two models: their boxes first, then each face of
// one against the faces of the other whose boxes meet it, an edge of one
// face crossing the other face inside or on its boundary.
#include <cmath>
#include <memory>

#include "modeller/face.h"
#include "modeller/model.h"
#include "modeller/model_list.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

namespace {

constexpr double kParallelFaces = 0.00001;

bool Hits(const Face& face, const Vector3& point) { return face.ClassifyPoint(point) >= 0; }

// Whether an edge of g meets f. parallel is set when the faces lie on
// parallel planes apart, where no edge can meet.
bool EdgesCrossFace(const Face& f, const Face& g, bool& parallel) {
  parallel = false;
  const std::unique_ptr<VertexList> corners = g.GetVertexList();
  const int count = corners->GetCount();
  if (count == 0) return false;
  const Surface* plane = f.GetSurface();
  const Vector3 normal = f.GetNormal();
  const double offset = normal.Dot(corners->GetAt(0)->point.Subtract(plane->point));
  if (1.0 - std::fabs(normal.Dot(g.GetNormal())) <= kParallelFaces &&
      std::fabs(offset) >= kParallelFaces) {
    parallel = true;
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const Vector3& start = corners->GetAt(i)->point;
    const Vector3& end = corners->GetAt((i + 1) % count)->point;
    Vector3 direction = end.Subtract(start);
    const float length = static_cast<float>(std::sqrt(direction.Dot(direction)));
    direction.Normalize();
    Vector3 crossing;
    switch (plane->IntersectSegment(start, direction, length, crossing)) {
      case 1:
        if (Hits(f, crossing)) return true;
        break;
      case -1:
        if (Hits(f, start) || Hits(f, end)) return true;
        break;
    }
  }
  return false;
}

bool FaceIntersectsModel(const Face& f, const Model& b) {
  const Bbox faceBox = f.GetBbox();
  if (!faceBox.Overlaps(b.bbox)) return false;
  for (const Face* g : b.faces) {
    if (!g->GetSurface() || !g->GetBbox().Overlaps(faceBox)) continue;
    bool parallel;
    if (EdgesCrossFace(f, *g, parallel)) return true;
    if (!parallel && EdgesCrossFace(*g, f, parallel)) return true;
  }
  return false;
}

}  // namespace

bool Model::Interferes(const Model* other) const {
  if (!bbox.Overlaps(other->bbox)) return false;
  for (const Face* face : faces) {
    if (face->GetSurface() && FaceIntersectsModel(*face, *other)) return true;
  }
  return false;
}

bool Model::IsExcludedPair(const Model* other) const {
  const Model* ownerA = owner;
  const Model* ownerB = other->owner;
  if (!ownerA && !ownerB) return false;
  if (!ownerA || !ownerB) {
    const Model* single = ownerA ? ownerA : ownerB;
    const Model* loose = ownerA ? other : this;
    const ModelList* components = single->GetComponents();
    return components && components->Holds(loose);
  }
  const String nameA = ownerA->GetName();
  const String nameB = ownerB->GetName();
  if (nameA.Length() > 0 && nameA == nameB &&
      ownerA->GetAssemblyType() == ownerB->GetAssemblyType()) {
    return true;
  }
  const AssemblyList* childrenA = ownerA->GetChildren();
  const AssemblyList* childrenB = ownerB->GetChildren();
  if ((childrenA && childrenA->Holds(ownerB)) || (childrenB && childrenB->Holds(ownerA))) {
    return true;
  }
  return ownerA->FindRegularOrBase() == ownerB->FindRegularOrBase();
}
