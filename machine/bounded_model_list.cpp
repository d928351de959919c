#include "machine/bounded_model_list.h"

#include "machine/assembly.h"

BoundedModelList::BoundedModelList() { extent.Set(10, -10, 10, -10, 10, -10); }

void BoundedModelList::SetRoot(Assembly* newRoot) {
  models.RemoveAll();
  root = newRoot;
  if (!root) return;
  root->CollectComponents(models, true);
  changed = true;
}

void BoundedModelList::GetCenter(float& x, float& y, float& z) {
  if (changed && models.GetCount() > 0) {
    extent = models.GetAt(0)->ComputeBbox();
    for (int i = 1; i < models.GetCount(); ++i) extent.Merge(models.GetAt(i)->ComputeBbox());
    center[0] = (extent.xmin + extent.xmax) / 2;
    center[1] = (extent.ymin + extent.ymax) / 2;
    center[2] = (extent.zmin + extent.zmax) / 2;
    size = static_cast<float>(extent.DiagonalLength());
    changed = false;
  }
  x = center[0];
  y = center[1];
  z = center[2];
}
