// The smooth pipeline: faces linked around a vertex through smooth edges
// share one averaged normal and one lit colour; a sharp edge separates them.
#include <memory>

#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/model.h"
#include "modeller/polygon_pipeline.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

namespace {

constexpr float kSmoothSpecular = 0.2f;

using Groups = std::vector<SmoothPipeline::NormalGroup>;

// A face sits in at most one group per vertex, since both joins look here before adding it.
Groups::iterator Holding(Groups& groups, std::int32_t face) {
  for (auto g = groups.begin(); g != groups.end(); ++g) {
    for (std::int32_t f : g->faces) {
      if (f == face) return g;
    }
  }
  return groups.end();
}

// A face met at a sharp or open edge starts alone; a later smooth edge at the same vertex can
// still merge it, so the grouping does not depend on edge order.
void Join(Groups& groups, const Face& face) {
  if (Holding(groups, face.index) == groups.end()) {
    groups.push_back({face.GetNormal(), Color{}, {face.index}});
  }
}

// When both faces already share a group, as on the edge that closes a ring round a vertex, nothing
// is added, so their normals are not counted twice.
void JoinSmooth(Groups& groups, const Face& f1, const Face& f2) {
  auto g1 = Holding(groups, f1.index);
  auto g2 = Holding(groups, f2.index);
  if (g1 == groups.end() && g2 == groups.end()) {
    groups.push_back({f1.GetNormal().Add(f2.GetNormal()), Color{}, {f1.index, f2.index}});
  } else if (g2 == groups.end()) {
    g1->normal = g1->normal.Add(f2.GetNormal());
    g1->faces.push_back(f2.index);
  } else if (g1 == groups.end()) {
    g2->normal = g2->normal.Add(f1.GetNormal());
    g2->faces.push_back(f1.index);
  } else if (g1 != g2) {
    // Groups {1, 2} and {3, 4} meeting over a smooth edge 2-3 become {1, 2, 3, 4}. The copy must
    // come before the erase, which destroys the group g2 points to.
    g1->normal = g1->normal.Add(g2->normal);
    g1->faces.insert(g1->faces.end(), g2->faces.begin(), g2->faces.end());
    groups.erase(g2);
  }
}

}  // namespace

// The order matters: lighting reads the finished group normals, and MakeVertex later reads the
// group colours.
void SmoothPipeline::BeginModel(const ModelFrame& frame) {
  VertexPipeline::BeginModel(frame);
  GroupNormals(*frame.model);
  LightGroups(frame);
}

void SmoothPipeline::EndModel() {
  groups_.clear();
  VertexPipeline::EndModel();
}

void SmoothPipeline::GroupNormals(Model& model) {
  VertexList& vertices = model.GetVertices();
  // Slots are filled by list position, while LightGroups and MakeVertex look them up by
  // vertex->index, so the two must agree.
  groups_.assign(static_cast<std::size_t>(vertices.GetCount()), {});
  for (int i = 0; i < vertices.GetCount(); ++i) {
    const Vertex* vertex = vertices.GetAt(i);
    if (!vertex) continue;
    Groups& groups = groups_[static_cast<std::size_t>(i)];
    for (const Edge* edge : vertex->edges) {
      if (!edge) continue;
      Face* f1 = nullptr;
      Face* f2 = nullptr;
      edge->GetFaces(f1, f2);
      if (edge->smooth && f1 && f2) {
        JoinSmooth(groups, *f1, *f2);
        continue;
      }
      if (f1) Join(groups, *f1);
      if (f2) Join(groups, *f2);
    }
    // Until here the normals are plain sums; normalising earlier would change the weight of faces
    // merged in later.
    for (NormalGroup& group : groups) group.normal.Normalize();
  }
}

void SmoothPipeline::LightGroups(const ModelFrame& frame) {
  FaceList& faces = frame.model->GetFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face* face = faces.GetAt(i);
    // The skip list may be shorter than the face list; faces past its end are not skipped.
    const bool skipped = frame.skipFaces && i < static_cast<int>(frame.skipFaces->size()) &&
                         (*frame.skipFaces)[i];
    if (!face || skipped || !face->GetSurface()) continue;
    const Vector3 position = WorldPoint(frame, face->GetSurface()->point);
    const std::unique_ptr<VertexList> corners = face->GetVertexList();
    for (const Vertex* vertex : *corners) {
      if (!vertex || vertex->index < 0 || vertex->index >= static_cast<int>(groups_.size())) {
        continue;
      }
      Groups& groups = groups_[static_cast<std::size_t>(vertex->index)];
      const auto group = Holding(groups, face->index);
      if (group == groups.end()) continue;
      // Faces of one group write the same colour, so the last one lit decides it, with its own
      // surface point as the position.
      group->colour = LitColour(frame, WorldNormal(frame, group->normal), position,
                                kSmoothSpecular);
    }
  }
}

std::unique_ptr<PolygonRecord> SmoothPipeline::MakePolygon(const Face&) {
  auto polygon = std::make_unique<GouraudPolygon>();
  StartPolygon(polygon.get());
  return polygon;
}

bool SmoothPipeline::MakeVertex(const Vertex& vertex, const Face& face, ClipVertex& out) const {
  if (!VertexPipeline::MakeVertex(vertex, face, out)) return false;
  for (const NormalGroup& group : groups_[static_cast<std::size_t>(vertex.index)]) {
    for (std::int32_t f : group.faces) {
      if (f == face.index) {
        out.colour = group.colour;
        return true;
      }
    }
  }
  // A corner without a group for this face still succeeds and keeps what VertexPipeline put in
  // out.
  return true;
}
