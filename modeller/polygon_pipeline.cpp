/*
 * Turns a model's vertices into clip coordinates and its clipped polygons into edge records for
 * the scanline table. BeginModel transforms the vertices and stamps indexes on vertices and faces;
 * MakePolygon and MakeVertex look their data up by those indexes. Between MakePolygon and
 * EndPolygon the clipper delivers corners to AddVertex, which projects them and joins each to the
 * one before. The flat pipeline also lights each face once in BeginModel, so drawing only looks
 * colours up.
 */
#include "modeller/polygon_pipeline.h"

#include <algorithm>
#include <cmath>

#include "modeller/face.h"
#include "modeller/light.h"
#include "modeller/model.h"
#include "modeller/renderer_base.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

namespace {

constexpr float kDiffuse = 0.8f;
constexpr float kExponent = 2.0f;
constexpr float kFlatSpecular = 0.5f;

std::int32_t Truncated(double v) {
  // Clamped before the cast, since converting a double outside the 32-bit range is undefined.
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

void VertexPipeline::BeginModel(const ModelFrame& frame) {
  model_ = frame.model;
  VertexList& vertices = frame.model->GetVertices();
  transformed_.assign(static_cast<std::size_t>(vertices.GetCount()), {0, 0, 0, 1});
  const float* e = frame.clipMatrix.m;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    Vertex* vertex = vertices.GetAt(i);
    // A null entry keeps its slot, so positions in transformed_ still match the vertex list.
    if (!vertex) continue;
    vertex->index = i;
    const Vector3& p = vertex->point;
    for (int c = 0; c < 4; ++c) {
      // The point is a row vector with w = 1, so the translation sits in elements 12 to 14.
      transformed_[i][c] = static_cast<float>(double(p.x) * e[c] + double(p.y) * e[4 + c] +
                                              double(p.z) * e[8 + c] + e[12 + c]);
    }
  }
  FaceList& faces = frame.model->GetFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    if (Face* face = faces.GetAt(i)) face->index = i;
  }
}

void VertexPipeline::EndModel() {
  transformed_.clear();
  model_ = nullptr;
}

bool VertexPipeline::MakeVertex(const Vertex& vertex, const Face&, ClipVertex& out) const {
  // The index alone does not prove membership, as another model's vertex may carry the same
  // number; the pointer comparison settles it.
  if (!model_ || vertex.index < 0 || vertex.index >= static_cast<int>(transformed_.size()) ||
      const_cast<Model*>(model_)->GetVertices().GetAt(vertex.index) != &vertex) {
    return false;
  }
  const auto& h = transformed_[static_cast<std::size_t>(vertex.index)];
  out.x = h[0];
  out.y = h[1];
  out.z = h[2];
  out.w = h[3];
  return true;
}

void VertexPipeline::StartPolygon(PolygonRecord* polygon) {
  current_ = polygon;
  hasFirst_ = false;
}

void VertexPipeline::AddVertex(const ClipVertex& vertex) {
  const float* s = viewport_.m;
  double p[4];
  for (int c = 0; c < 4; ++c) {
    p[c] = double(vertex.x) * s[c] + double(vertex.y) * s[4 + c] + double(vertex.z) * s[8 + c] +
           double(vertex.w) * s[12 + c];
  }
  // A point with w = 0 has no finite projection, so it is left out and its neighbours are joined
  // directly.
  if (p[3] == 0.0) return;
  ScreenVertex screen;
  screen.x = Truncated(p[0] / p[3]);
  screen.y = Truncated(p[1] / p[3]);
  screen.z = Truncated(p[2] / p[3]);
  screen.colour = vertex.colour;
  if (!hasFirst_) {
    first_ = previous_ = screen;
    hasFirst_ = true;
    return;
  }
  // A horizontal side crosses no row and needs no edge.
  if (screen.y != previous_.y) AddEdge(previous_, screen);
  previous_ = screen;
}

int VertexPipeline::EndPolygon() {
  // Adds the side from the last corner back to the first, which AddVertex never sees.
  if (hasFirst_ && first_.y != previous_.y) AddEdge(previous_, first_);
  const int nothing = !current_ || current_->edgeCount < 1 ? 1 : 0;
  current_ = nullptr;
  hasFirst_ = false;
  return nothing;
}

void VertexPipeline::AddEdge(const ScreenVertex& a, const ScreenVertex& b) {
  if (!current_) return;
  const bool aOnTop = a.y < b.y;
  std::unique_ptr<EdgeRecord> edge = current_->MakeEdge();
  // Edges run downwards, from the smaller y to the larger. One that Setup or the table turns down
  // is freed on return and not counted.
  if (!edge->Setup(aOnTop ? a : b, aOnTop ? b : a)) return;
  edge->polygon = current_;
  if (!table_->Add(edge->topRow, edge.get())) return;
  // The table was given a plain pointer; the polygon takes ownership here, so it must outlive the
  // table's use of the edge.
  current_->ownedEdges.push_back(std::move(edge));
  ++current_->edgeCount;
}

Vector3 VertexPipeline::WorldNormal(const ModelFrame& frame, Vector3 normal) {
  // Normals go through the inverse transpose, which keeps them perpendicular to the surface under
  // uneven scaling.
  normal.TransformDirection(frame.modelMatrix.Transposed().Invert());
  normal.Normalize();
  return normal;
}

Vector3 VertexPipeline::WorldPoint(const ModelFrame& frame, const Vector3& point) {
  Vector3 world = point;
  world.Transform(frame.modelMatrix);
  return world;
}

Color VertexPipeline::LitColour(const ModelFrame& frame, const Vector3& normal,
                                const Vector3& position, float specular) {
  const Color display = frame.model->GetDisplayColor();
  const bool indexed = frame.bitDepth == 8;
  const Color material = indexed ? Color{} : display;
  // In 8-bit mode the high four bits of the display red choose the ramp and the lit red supplies
  // the low four: display 0x52 and lit 0xC8 give 0x5C.
  const std::uint8_t rampBase = display.red & 0xF0;
  auto ambient = [](std::uint8_t c) { return static_cast<std::uint8_t>(((c + 1) * 64) >> 8); };
  Color colour{ambient(material.red), ambient(material.green), ambient(material.blue),
               static_cast<std::uint8_t>(((material.alpha + 1) * 255) >> 8)};
  Vector3 view = frame.eye.Subtract(position);
  view.Normalize();
  if (frame.lights) {
    for (const Light* light : *frame.lights) {
      if (!light) continue;
      Color share;
      light->Shade(view, normal, position, kDiffuse, specular, kExponent, material, share);
      auto add = [](std::uint8_t& c, std::uint8_t s) {
        // Each light fills part of the room left below 256, so the sum cannot wrap: 64 with a
        // share of 128 becomes 64 + 96 = 160.
        c = static_cast<std::uint8_t>(c + (((256 - c) * s) >> 8));
      };
      add(colour.red, share.red);
      add(colour.green, share.green);
      add(colour.blue, share.blue);
    }
  }
  if (indexed) {
    const auto shade = static_cast<std::uint8_t>((colour.red >> 4) | rampBase);
    colour = Color{shade, shade, shade, 255};
  }
  return colour;
}

void FlatPipeline::BeginModel(const ModelFrame& frame) {
  VertexPipeline::BeginModel(frame);
  FaceList& faces = frame.model->GetFaces();
  faceColours_.assign(static_cast<std::size_t>(faces.GetCount()), Color{});
  for (int i = 0; i < faces.GetCount(); ++i) {
    const Face* face = faces.GetAt(i);
    // Faces beyond the end of a shorter skip list are not skipped.
    const bool skipped = frame.skipFaces && i < static_cast<int>(frame.skipFaces->size()) &&
                         (*frame.skipFaces)[i];
    if (!face || skipped || !face->GetSurface()) continue;
    Vector3 normal = face->GetNormal();
    normal.Normalize();
    faceColours_[i] = LitColour(frame, WorldNormal(frame, normal),
                                WorldPoint(frame, face->GetSurface()->point), kFlatSpecular);
  }
}

void FlatPipeline::EndModel() {
  faceColours_.clear();
  VertexPipeline::EndModel();
}

std::unique_ptr<PolygonRecord> FlatPipeline::MakePolygon(const Face& face) {
  const bool known = face.index >= 0 && face.index < static_cast<int>(faceColours_.size());
  auto polygon = std::make_unique<FlatPolygon>(known ? faceColours_[face.index] : Color{});
  // Only a plain pointer is kept, so the caller must hold the returned record until EndPolygon.
  StartPolygon(polygon.get());
  return polygon;
}
