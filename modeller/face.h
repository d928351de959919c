// Face: a planar facet of a model, bounded by one loop of edges and lying on
// its plane surface, which it owns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "modeller/bbox.h"
#include "modeller/brep_lists.h"
#include "modeller/entity.h"

class Model;
class Surface;

class Face : public Entity {
 public:
  // Numbered after the model's faces and added to them.
  explicit Face(Model* model);
  ~Face() override;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int GetClassCode() const override { return kFaceClass; }
  String GetName() const override { return GeneratedName("Face"); }
  virtual void Dump(std::FILE* file, int level) const;

  Surface* GetSurface() const { return surface; }
  // Takes ownership of the plane.
  void SetSurface(Surface* plane);
  virtual bool IsSweepFace() const { return false; }
  virtual LoopList* GetLoops() { return &loops; }
  // The edges of all loops in order; null for a face without loops.
  virtual std::unique_ptr<EdgeList> GetEdges() const;
  // The vertices of the first loop in order.
  virtual std::unique_ptr<VertexList> GetVertexList() const;
  Bbox GetBbox() const;
  Vector3 GetNormal() const;

  // 1 inside the face, 0 on its boundary, -1 outside: the winding of the
  // loop's vertices about the point, turned about the face normal.
  int ClassifyPoint(const Vector3& point) const;

  Model* model;
  LoopList loops{1};
  // Set by the polygon renderer to the face's place in its model.
  std::int32_t index = 0;

 protected:
  Surface* surface = nullptr;
};

// A quadrilateral of a sweep model: four vertices and a plane, no loop and
// no edges.
class SweepFace : public Face {
 public:
  SweepFace(Model* model, Vertex* a, Vertex* b, Vertex* c, Vertex* d);

  void Dump(std::FILE*, int) const override {}
  bool IsSweepFace() const override { return true; }
  LoopList* GetLoops() override { return nullptr; }
  std::unique_ptr<EdgeList> GetEdges() const override { return nullptr; }
  std::unique_ptr<VertexList> GetVertexList() const override;

  VertexList corners{4};
};
