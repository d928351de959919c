// Builders and checks shared by the modeller tests: box models made straight
// from the face builders, the closedness of a boundary, and the volume a
// boundary encloses (negative when its faces point inwards).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

inline Vertex* AddVertex(Model& model, float x, float y, float z) {
  Vertex* vertex = nullptr;
  VertexFindOrAdd(&model, Vector3(x, y, z), vertex, true);
  return vertex;
}

// An axis-aligned box model from its minimum and maximum corners.
inline std::unique_ptr<Model> MakeBoxModel(const Vector3& low, const Vector3& high) {
  auto model = std::make_unique<Model>(6, 6, 12, 8);
  Vertex* v[8];
  for (int i = 0; i < 8; ++i) {
    v[i] = AddVertex(*model, (i & 4) ? high.x : low.x, (i & 2) ? high.y : low.y,
                     (i & 1) ? high.z : low.z);
  }
  const struct {
    int a, b, c, d;
    Vector3 normal;
  } sides[] = {{0, 1, 3, 2, {-1, 0, 0}}, {4, 5, 7, 6, {1, 0, 0}}, {0, 1, 5, 4, {0, -1, 0}},
               {2, 3, 7, 6, {0, 1, 0}},  {0, 2, 6, 4, {0, 0, -1}}, {1, 3, 7, 5, {0, 0, 1}}};
  for (const auto& side : sides) {
    Face* face;
    EXPECT_EQ(MakeQuadFace(model.get(), v[side.a], v[side.b], v[side.c], v[side.d], side.normal,
                           face),
              1);
  }
  model->ComputeBbox();
  return model;
}

// Every edge joins two faces.
inline void ExpectClosed(const Model& model) {
  for (const Edge* edge : model.edges) {
    EXPECT_NE(edge->loop1, nullptr) << "edge " << edge->id;
    EXPECT_NE(edge->loop2, nullptr) << "edge " << edge->id;
  }
}

// Sum over the faces of (centroid . normal) x area / 3; the faces' loops
// wind about their normals, so an outward boundary gives a positive volume.
inline double EnclosedVolume(const Model& model) {
  double volume = 0.0;
  for (const Face* face : model.faces) {
    const std::unique_ptr<VertexList> corners = face->GetVertexList();
    const int count = corners->GetCount();
    const Vector3& origin = corners->GetAt(0)->point;
    Vector3 area;
    for (int i = 1; i + 1 < count; ++i) {
      area = area.Add(corners->GetAt(i)->point.Subtract(origin).Cross(
          corners->GetAt(i + 1)->point.Subtract(origin)));
    }
    volume += origin.Dot(area) / 6.0;
  }
  return volume;
}

// Whether every face's loop winds counter-clockwise about its plane normal.
inline void ExpectLoopsFollowNormals(const Model& model) {
  for (const Face* face : model.faces) {
    const std::unique_ptr<VertexList> corners = face->GetVertexList();
    const Vector3& origin = corners->GetAt(0)->point;
    Vector3 area;
    for (int i = 1; i + 1 < corners->GetCount(); ++i) {
      area = area.Add(corners->GetAt(i)->point.Subtract(origin).Cross(
          corners->GetAt(i + 1)->point.Subtract(origin)));
    }
    EXPECT_GT(area.Dot(face->GetNormal()), 0.0) << "face " << face->id;
  }
}

// What a dump writes into a temporary stream.
template <class Write>
std::string CaptureDump(Write write) {
  std::FILE* file = std::tmpfile();
  write(file);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// Owns a built model, which owns its solid; a solid that built no model is
// deleted.
struct Built {
  std::unique_ptr<Model> model;
  std::int16_t result = 0;
};

template <class SolidType>
Built Build(SolidType* solid) {
  Model* model = nullptr;
  Built built;
  built.result = solid->BuildModel(model);
  built.model.reset(model);
  if (!model) delete solid;
  return built;
}

// Edges between faces of one curved surface.
inline int SmoothEdges(const Model& model) {
  int count = 0;
  for (const Edge* edge : model.edges) count += edge->smooth;
  return count;
}
