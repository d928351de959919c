// PointList: a list of heap points (profile samples, rings of a revolved
// profile). Whoever fills it frees the points with DeleteAll.
#pragma once

#include "foundation/vector3.h"
#include "modeller/typed_list.h"

class PointList : public TypedList<Vector3> {
 public:
  using TypedList::TypedList;
};
