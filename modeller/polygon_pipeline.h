// The vertex pipelines of the polygon renderer. For one model and frame a
// pipeline carries every vertex into clip coordinates and lights the model;
// per face it makes the polygon record and the clip vertices, and as the
// clip stage's output it projects the clipped vertices to 16.16 screen
// points and files each polygon side as an edge record under the row where
// it starts. The smooth pipeline lights each vertex once per smoothing
// group (faces joined by smooth edges); the flat one lights each face.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/polygon_clip.h"
#include "modeller/polygon_records.h"

class Face;
class Light;
class Model;
class ScanlineTable;
class Vertex;

using LightList = std::vector<const Light*>;

// What one model's frame is drawn with.
struct ModelFrame {
  const LightList* lights = nullptr;
  Model* model = nullptr;
  Matrix4 modelMatrix;
  Matrix4 clipMatrix;  // model coordinates to clip coordinates
  const std::vector<std::uint8_t>* skipFaces = nullptr;
  Vector3 eye;
  std::uint8_t bitDepth = 8;
};

class VertexPipeline : public PolygonOutput {
 public:
  explicit VertexPipeline(ScanlineTable* table) : table_(table) {}

  // Clip coordinates to screen: x and y in 16.16, depth in 0..2^29.
  void SetViewportMatrix(const Matrix4& m) { viewport_ = m; }
  virtual void BeginModel(const ModelFrame& frame);
  virtual void EndModel();
  // The polygon record of a face, which becomes the current polygon.
  virtual std::unique_ptr<PolygonRecord> MakePolygon(const Face& face) = 0;
  // False when the vertex is not one of the model's.
  virtual bool MakeVertex(const Vertex& vertex, const Face& face, ClipVertex& out) const;
  void AddVertex(const ClipVertex& vertex) override;
  int EndPolygon() override;

 protected:
  // The lit colour of a surface point: a quarter of the colour as ambient,
  // then each light's share; in 8-bit mode a shade of the colour's ramp.
  static Color LitColour(const ModelFrame& frame, const Vector3& normal, const Vector3& position,
                         float specular);
  static Vector3 WorldNormal(const ModelFrame& frame, Vector3 normal);
  static Vector3 WorldPoint(const ModelFrame& frame, const Vector3& point);
  void StartPolygon(PolygonRecord* polygon);

 private:
  void AddEdge(const ScreenVertex& a, const ScreenVertex& b);

  Matrix4 viewport_;
  ScanlineTable* table_;
  PolygonRecord* current_ = nullptr;
  bool hasFirst_ = false;
  ScreenVertex first_;
  ScreenVertex previous_;
  const Model* model_ = nullptr;
  std::vector<std::array<float, 4>> transformed_;
};

class FlatPipeline : public VertexPipeline {
 public:
  using VertexPipeline::VertexPipeline;

  void BeginModel(const ModelFrame& frame) override;
  void EndModel() override;
  std::unique_ptr<PolygonRecord> MakePolygon(const Face& face) override;

 private:
  std::vector<Color> faceColours_;
};

class SmoothPipeline : public VertexPipeline {
 public:
  using VertexPipeline::VertexPipeline;

  void BeginModel(const ModelFrame& frame) override;
  void EndModel() override;
  std::unique_ptr<PolygonRecord> MakePolygon(const Face& face) override;
  bool MakeVertex(const Vertex& vertex, const Face& face, ClipVertex& out) const override;

  // The faces around a vertex that share one shading normal.
  struct NormalGroup {
    Vector3 normal;
    Color colour;
    std::vector<std::int32_t> faces;
  };
  // The groups of the model's vertex at index, after BeginModel.
  const std::vector<NormalGroup>& GroupsOf(int index) const { return groups_[index]; }

 private:
  void GroupNormals(Model& model);
  void LightGroups(const ModelFrame& frame);

  std::vector<std::vector<NormalGroup>> groups_;
};
