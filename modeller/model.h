// Model: the faceted boundary of one machine component, with its name,
// colour, display mode, bounding box and the product of every transform
// applied to it. It owns its faces, loops, edges and vertices, the primitive
// solid that generated it, and the sweep model of its last translation.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/matrix4.h"
#include "modeller/bbox.h"
#include "modeller/brep_lists.h"
#include "modeller/color.h"
#include "modeller/entity.h"
#include "modeller/vertex_index.h"

class AssemblyList;
class ModelList;
class Solid;

class Model : public Entity {
 public:
  enum DisplayModes : std::int32_t { kNormal = 2, kHighlighted = 3 };
  enum RenderTypes : std::int32_t { kDrawnAsEdges = 0, kFlatShaded = 1, kSmoothShaded = 2 };
  static constexpr std::int32_t kSweepType = 3;

  Model(int faceCapacity, int loopCapacity, int edgeCapacity, int vertexCapacity);
  ~Model() override;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  int GetClassCode() const override { return kModelClass; }
  String GetName() const override { return name; }
  // The four bytes, lowest first, as red, green, blue, alpha.
  virtual void SetColor(std::uint32_t packed) { color.SetPacked(packed); }
  virtual Bbox GetBbox() const { return bbox; }
  // The box of the vertices, when there are any.
  virtual Bbox ComputeBbox();
  virtual ShellList& GetShells() { return shells; }
  virtual FaceList& GetFaces() { return faces; }
  virtual EdgeList& GetEdges() { return edges; }
  virtual VertexList& GetVertices() { return vertices; }
  // Writes the model's fields, faces and vertices to file, or to MODEL.DMP
  // when file is null. -1 when that file cannot be made, else 1.
  virtual std::int16_t Dump(std::FILE* file, int level);
  virtual std::int16_t DumpGeometry(std::FILE* file, int level);
  // Moves every vertex and face plane by m, keeps the box and the generating
  // solid's placement with them, and sweeps the move when asked to.
  virtual std::int16_t Transform(const Matrix4& m);
  virtual std::int16_t Translate(float x, float y, float z);
  // By angle radians about axis 0 (x), 1 (y) or 2 (z).
  virtual std::int16_t Rotate(const float& angle, std::int16_t axis);

  // What an owner answers about itself: plain models own nothing; an
  // assembly lists its components and children and its type.
  virtual std::int32_t GetAssemblyType() const { return -1; }
  virtual const ModelList* GetComponents() const { return nullptr; }
  virtual const AssemblyList* GetChildren() const { return nullptr; }
  // The nearest regular or base assembly at or above this one.
  virtual const Model* FindRegularOrBase() const { return nullptr; }

  // White in the highlight ramp while highlighted, else the model's colour.
  Color GetDisplayColor() const;
  void Highlight() { DisplayMode = kHighlighted; }
  void ClearHighlight() { DisplayMode = kNormal; }
  void ResetTransform() { transform.SetIdentity(); }
  // Applies the inverse of the accumulated transform.
  void UndoTransform();
  bool IsComponentOfOwner(const Model* model) const;
  // The volume swept by the faces that lead the translation of m: a new
  // sweep model, or -1 and none when m does not translate.
  std::int16_t BuildSweep(const Matrix4& m);

  // Whether the pair is never tested for interference: both in one rigid
  // group of the machine.
  bool IsExcludedPair(const Model* other) const;
  // Whether the boundaries of the two models cross.
  bool Interferes(const Model* other) const;

  String name;
  std::int32_t Type = 0;
  std::int32_t RenderType = kDrawnAsEdges;
  std::int32_t DisplayMode = kNormal;
  Color color;
  Bbox bbox;
  Solid* solid = nullptr;
  // The assembly that lists the model among its components; not owned.
  Model* owner = nullptr;
  Matrix4 transform;
  // Kept for assemblies: their placement relative to their owner.
  Matrix4 localMatrix;
  ShellList shells{1};
  FaceList faces;
  LoopList loops;
  EdgeList edges;
  VertexList vertices;
  // The vertices by position, for the builders' vertex search.
  VertexIndex vertexIndex;
  std::uint8_t sweepOnMove = 0;
  Model* sweep = nullptr;

 private:
  void DumpHeader(std::FILE* file) const;
};
