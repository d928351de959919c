// Steps shared by the builds of the curved solids.
#pragma once

#include "foundation/vector3.h"
#include "modeller/brep_lists.h"

class Model;

// Finds or adds the vertex at point and appends it to ring when it is new.
void AddRingVertex(Model* model, const Vector3& point, VertexList& ring);
// Marks the edge between the two vertices, when there is one, as joining
// facets of one curved surface.
void MarkSmooth(const Vertex* a, const Vertex* b);
