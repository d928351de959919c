// BoundedModelList: every component model of a machine, with the extent,
// centre and size that the view fits its camera to, recomputed only after
// the list changed. It does not own its models.
#pragma once

#include "modeller/bbox.h"
#include "modeller/model_list.h"

class Assembly;

struct BoundedModelList {
  BoundedModelList();
  ~BoundedModelList() { models.RemoveAll(); }
  BoundedModelList(const BoundedModelList&) = delete;
  BoundedModelList& operator=(const BoundedModelList&) = delete;

  // Fills the list with the components of root's tree; null empties it.
  void SetRoot(Assembly* newRoot);
  // The centre of the extent, recomputing extent and size when changed.
  void GetCenter(float& x, float& y, float& z);

  ModelList models{25};
  Bbox extent;
  Assembly* root = nullptr;
  bool changed = true;
  float center[3] = {0.0f, 0.0f, 0.0f};
  float size = 17.0f;
};
