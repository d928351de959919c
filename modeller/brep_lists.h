// The typed lists of a model's boundary: faces, loops, edges, vertices and
// shells. The model owns the elements; the lists only hold them.
#pragma once

#include "modeller/bbox.h"
#include "modeller/typed_list.h"

class Face;
class Loop;
class Edge;
class Vertex;

// A shell of faces; no builder makes one, so a model's shell list stays empty.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void Dump(std::FILE* file, int level) const = 0;
};

class FaceList : public TypedList<Face> {
 public:
  using TypedList::TypedList;
};

class LoopList : public TypedList<Loop> {
 public:
  using TypedList::TypedList;
};

class EdgeList : public TypedList<Edge> {
 public:
  using TypedList::TypedList;
};

class ShellList : public TypedList<Shell> {
 public:
  using TypedList::TypedList;
};

class VertexList : public TypedList<Vertex> {
 public:
  using TypedList::TypedList;

  // The box of the vertices' points; the empty box for an empty list.
  Bbox ComputeBbox() const;
};
