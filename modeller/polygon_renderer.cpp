/*
 * Draws one frame of shaded models in a fixed order: the row buckets are sized, edge-drawn models
 * go into the depth image, face loops become polygon records, and the rows are then filled from
 * the top down. The pipelines are given buckets_, which lists edge records by row, and FillRows
 * moves them into the active polygons as it reaches each row. Buckets and active_ hold plain
 * pointers to records, while polygons_ owns the polygons, so these must live until the last row is
 * filled. Without a view transform the bucket table stays empty and no polygon is drawn.
 */
#include "modeller/polygon_renderer.h"

#include <algorithm>

#include "modeller/bbox.h"
#include "modeller/camera.h"
#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/frame_image.h"
#include "modeller/loop.h"
#include "modeller/model.h"
#include "modeller/model_list.h"
#include "modeller/renderer.h"
#include "modeller/surface.h"
#include "modeller/view_transform.h"

namespace {

// The loop's vertices in its direction: each edge runs either way, and the
// vertex the loop enters an edge by is the one it does not share with the
// next edge.
std::vector<const Vertex*> LoopVertices(const Loop& loop) {
  // Edge (A, B) followed by (C, B) shares B, so the loop enters by A and A is stored. A loop of
  // one edge is its own successor and gives its second vertex. A null edge yields an empty list.
  std::vector<const Vertex*> vertices;
  const int count = loop.edges.GetCount();
  for (int i = 0; i < count; ++i) {
    const Edge* edge = loop.edges.GetAt(i);
    const Edge* next = loop.edges.GetAt((i + 1) % count);
    if (!edge || !next) return {};
    const bool endsAtSecond = edge->vertex2 == next->vertex1 || edge->vertex2 == next->vertex2;
    vertices.push_back(endsAtSecond && count > 1 ? edge->vertex1 : edge->vertex2);
  }
  return vertices;
}

// Compares with w instead of dividing by it, so w = 0 does no harm. Depth runs from -w to 0 here.
// A point with negative w fails both sides: w = -1 and x = 0 sets bits 1 and 2.
int Outcode(const float h[4]) {
  int code = 0;
  if (h[0] < -h[3]) code |= 1;
  if (h[0] > h[3]) code |= 2;
  if (h[1] < -h[3]) code |= 4;
  if (h[1] > h[3]) code |= 8;
  if (h[2] > 0.0f) code |= 16;
  if (h[2] < -h[3]) code |= 32;
  return code;
}

}  // namespace

void PolygonRenderer::Render() {
  Prepare();
  DrawEdgesWithDepth();
  DrawPolygons();
  FillRows();
  ReleaseBuckets();
}

void PolygonRenderer::Prepare() {
  if (!viewTransform_) return;
  viewTransform_->ComputeMatrices();
  buckets_.Allocate(viewTransform_->GetHeight());
}

void PolygonRenderer::ReleaseBuckets() {
  buckets_.Free();
  // These pointers refer to records owned by polygons_, so they go before their owners.
  active_.clear();
  polygons_.clear();
}

void PolygonRenderer::DrawEdgesWithDepth() {
  if (forceMode == 1 && forcedRenderMode != Model::kDrawnAsEdges) return;
  Renderer edges;
  edges.SetModels(models_);
  edges.SetViewTransform(viewTransform_);
  edges.SetDepthImage(depthImage_);
  edges.SetDepthBuffering(1);
  // Renderer::Render draws nothing when depth buffering and smooth shading are both on, and smooth
  // shading starts on, so it has to be switched off here.
  edges.SetSmoothShading(0);
  edges.drawAllModels = 0;
  edges.bitDepth = bitDepth;
  edges.Render();
}

int PolygonRenderer::ClassifyBox(const Bbox& box, const Matrix4& E) {
  int any = 0;
  int all = ~0;
  for (int corner = 0; corner < 8; ++corner) {
    const float x = corner & 4 ? box.xmax : box.xmin;
    const float y = corner & 2 ? box.ymax : box.ymin;
    const float z = corner & 1 ? box.zmax : box.zmin;
    float h[4];
    for (int c = 0; c < 4; ++c) {
      h[c] = x * E.m[c] + y * E.m[4 + c] + z * E.m[8 + c] + E.m[12 + c];
    }
    const int code = Outcode(h);
    any |= code;
    all &= code;
    // Further corners can only clear bits of all, so the answer is settled once one corner is
    // outside and no plane excludes every corner seen. After the loop a non-zero any therefore
    // means that all eight corners lie beyond a common plane.
    if (any && !all) return kStraddles;
  }
  return any ? kOutside : kInside;
}

void PolygonRenderer::CullBackFaces(Model& model, const Matrix4& E,
                                    std::vector<std::uint8_t>& flags) const {
  FaceList& faces = model.GetFaces();
  // One flag per face even with culling off, because DrawModel indexes the list by face number.
  flags.assign(static_cast<std::size_t>(faces.GetCount()), 0);
  if (!backFaceCulling) return;
  const Matrix4 q = E.Transposed().Invert();
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face* face = faces.GetAt(i);
    if (!face) continue;
    const Vector3 n = face->GetNormal();
    const double d = double(n.x) * q.m[2] + double(n.y) * q.m[6] + double(n.z) * q.m[10] + q.m[14];
    flags[i] = d < 0.0 ? 1 : 0;
  }
}

void PolygonRenderer::DrawPolygons() {
  if (!models_ || !viewTransform_ || !viewTransform_->GetCamera() || !buckets_.GetRowCount()) {
    return;
  }
  FlatPipeline flat(&buckets_);
  SmoothPipeline smooth(&buckets_);
  Matrix4 screen;
  viewTransform_->GetDeviceMatrix(screen);
  // The records step in 16.16, so x and y are scaled to match: 10.5 becomes 688128. Depth gets the
  // same range as the lines of DrawEdgesWithDepth, which lets both meet in one depth test.
  ScaleToSubpixel(screen);
  ScaleDepthToZBuffer(screen);
  flat.SetViewportMatrix(screen);
  smooth.SetViewportMatrix(screen);
  Camera& camera = *viewTransform_->GetCamera();
  ModelFrame frame;
  frame.lights = lights_;
  frame.bitDepth = bitDepth;
  camera.GetEyePoint(frame.eye);
  camera.GetViewMatrix(frame.clipMatrix);
  for (int i = 0; i < models_->GetCount(); ++i) {
    Model* model = models_->GetAt(i);
    if (!model) continue;
    const std::int32_t mode = forceMode == 1 ? forcedRenderMode : model->RenderType;
    if (mode != Model::kFlatShaded && mode != Model::kSmoothShaded) continue;
    const int boxClass = ClassifyBox(model->GetBbox(), frame.clipMatrix);
    if (boxClass == kOutside) continue;
    frame.model = model;
    VertexPipeline& pipeline = mode == Model::kFlatShaded ? static_cast<VertexPipeline&>(flat) : smooth;
    PolygonClipper clipper(&pipeline);
    DrawModel(*model, pipeline, clipper, frame, boxClass);
  }
}

void PolygonRenderer::DrawModel(Model& model, VertexPipeline& pipeline, PolygonClipper& clipper,
                                const ModelFrame& modelFrame, int boxClass) {
  std::vector<std::uint8_t> culled;
  CullBackFaces(model, modelFrame.clipMatrix, culled);
  // A copy, because skipFaces points at the local flag list, which ends with this call.
  ModelFrame frame = modelFrame;
  frame.skipFaces = &culled;
  pipeline.BeginModel(frame);
  FaceList& faces = model.GetFaces();
  for (int f = 0; f < faces.GetCount(); ++f) {
    Face* face = faces.GetAt(f);
    LoopList* loops = face ? face->GetLoops() : nullptr;
    if (!loops || culled[f]) continue;
    for (const Loop* loop : *loops) {
      if (!loop) continue;
      std::unique_ptr<PolygonRecord> polygon = pipeline.MakePolygon(*face);
      const std::vector<const Vertex*> corners = LoopVertices(*loop);
      std::vector<ClipVertex> vertices(corners.size());
      ClipTemporaries temporaries;
      clipper.Reset();
      for (std::size_t v = 0; v < corners.size(); ++v) {
        if (!corners[v] || !pipeline.MakeVertex(*corners[v], *face, vertices[v])) continue;
        // A model wholly inside the volume skips the clip stage. The same test must choose the
        // EndPolygon below, since the clipper has seen no vertices in that case.
        if (boxClass == kStraddles) {
          clipper.AddVertex(vertices[v], temporaries);
        } else {
          pipeline.AddVertex(vertices[v]);
        }
      }
      const int nothing =
          boxClass == kStraddles ? clipper.EndPolygon(temporaries) : pipeline.EndPolygon();
      // A non-zero result drops this record and passes over the remaining loops of the face.
      if (nothing) break;
      polygons_.push_back(std::move(polygon));
    }
  }
  pipeline.EndModel();
}

void PolygonRenderer::FillRows() {
  if (!depthImage_) return;
  const std::uint16_t width = depthImage_->GetWidth();
  const std::int32_t rows = std::min<std::int32_t>(buckets_.GetRowCount(), depthImage_->GetHeight());
  row_.Resize(width);
  for (std::int32_t y = 0; y < rows; ++y) {
    // The row is read back first, so the spans are tested against the depths already there,
    // including those of the lines.
    depthImage_->GetRowWithDepth(static_cast<std::uint16_t>(y), row_.Colours(), row_.Depths());
    ActivateRow(y);
    FillActivePolygons();
    depthImage_->PutRowWithDepth(static_cast<std::uint16_t>(y), row_.Colours(), row_.Depths());
  }
}

// Several edges of a polygon may start on one row; the active flag enters the polygon in active_
// only once.
void PolygonRenderer::ActivateRow(std::int32_t y) {
  LinkedList* bucket = buckets_.GetRow(y);
  if (!bucket) return;
  for (ListNode* node = bucket->head; node; node = node->next) {
    auto* edge = static_cast<EdgeRecord*>(node->item);
    PolygonRecord* polygon = edge->polygon;
    if (!polygon->active) {
      polygon->active = true;
      active_.push_back(polygon);
    }
    polygon->edges.push_back(edge);
  }
  bucket->RemoveAll();
}

void PolygonRenderer::FillActivePolygons() {
  std::vector<PolygonRecord*> stillActive;
  for (PolygonRecord* polygon : active_) {
    FillPolygonSpans(*polygon);
    // The count covers edges still to be drawn, so a polygon stays listed until it reaches 0.
    if (polygon->edgeCount > 0) stillActive.push_back(polygon);
  }
  active_.swap(stillActive);
}

void PolygonRenderer::FillPolygonSpans(PolygonRecord& polygon) {
  std::vector<EdgeRecord*> byX;
  for (EdgeRecord* edge : polygon.edges) {
    edge->Step();
    // Before the first edge of greater x: equal x keeps the stepping order.
    const auto place = std::upper_bound(
        byX.begin(), byX.end(), edge->x,
        [](std::int32_t x, const EdgeRecord* other) { return x < other->x; });
    byX.insert(place, edge);
  }
  // Edges pair up from the left: x of 10, 20, 30 and 40 fill 10 to 20 and 30 to 40, leaving the
  // gap open. An odd last edge fills nothing.
  for (std::size_t i = 0; i + 1 < byX.size(); i += 2) polygon.FillSpan(row_, *byX[i], *byX[i + 1]);
  // Finished edges leave after the filling, as they still bound this row.
  const auto done = std::remove_if(polygon.edges.begin(), polygon.edges.end(),
                                   [](const EdgeRecord* edge) { return edge->rows <= 0; });
  polygon.edgeCount = static_cast<std::int16_t>(polygon.edgeCount - (polygon.edges.end() - done));
  polygon.edges.erase(done, polygon.edges.end());
}
