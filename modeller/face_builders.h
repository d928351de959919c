// Building a model's boundary face by face from its vertices. Vertices are
// shared through VertexFindOrAdd; each face gets one loop, and its edges are
// shared with the face built before on the same two vertices.
#pragma once

#include <cstdint>

#include "foundation/vector3.h"
#include "modeller/brep_lists.h"

class Model;

// With search, the model's vertices are looked through from the last to the
// first; one within the point tolerance of point is returned through vertex
// with the result (its index + 2). Otherwise, or when none is near, a new
// vertex is added to the model and the result is 1.
std::int16_t VertexFindOrAdd(Model* model, const Vector3& point, Vertex*& vertex, bool search);

// Each makes a face whose loop runs counter-clockwise seen from the side
// normal points to, with that normal as its plane's: 1 and the face, or a
// negative value with nothing made: -3 for fewer than three vertices, -1
// when a vertex repeats or an edge already joins two faces.
std::int16_t MakeFace(Model* model, const VertexList& vertices, const Vector3& normal,
                      Face*& face);
std::int16_t MakeTriangleFace(Model* model, Vertex* a, Vertex* b, Vertex* c,
                              const Vector3& normal, Face*& face);
std::int16_t MakeQuadFace(Model* model, Vertex* a, Vertex* b, Vertex* c, Vertex* d,
                          const Vector3& normal, Face*& face);

// Quadrilaterals lower[i], lower[i+1], upper[i+1], upper[i], the last joined
// back to the first when closed, each facing the way its corners turn.
// Faces made are appended to faces. -2 when the lists differ in length.
std::int16_t MakeBand(Model* model, const VertexList& lower, const VertexList& upper,
                      FaceList& faces, bool closed);
// Triangles from apex to each pair of neighbours of the closed ring:
// (apex, ring[i], ring[i+1]) in mode 1, the other way round otherwise.
std::int16_t MakeFan(Model* model, Vertex* apex, const VertexList& ring, FaceList& faces,
                     std::int16_t mode);
