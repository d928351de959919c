// The view's transform between model space and its image space (column,
// row, depth) in double precision, as the stock image is drawn: scaled,
// turned by the view matrix, moved to the window centre less the pan and,
// in a flipped view, turned half a turn about the image Y axis at the
// window's middle.
#pragma once

#include "verify/pick/ray_hits.h"

struct ViewGraphicsContext;

struct NcPickTransform {
  double toImage[16];
  double toModel[16];

  NcVec ImagePoint(NcVec model) const { return Apply(toImage, model, true); }
  NcVec ImageDirection(NcVec model) const { return Apply(toImage, model, false); }
  NcVec ModelPoint(NcVec image) const { return Apply(toModel, image, true); }
  // The viewer looks down the image's depth axis.
  NcVec ViewDirection() const { return {-toModel[8], -toModel[9], -toModel[10]}; }

 private:
  static NcVec Apply(const double m[16], NcVec v, bool point) {
    const double w = point ? 1.0 : 0.0;
    return {v.x * m[0] + v.y * m[4] + v.z * m[8] + w * m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + w * m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + w * m[14]};
  }
};

// False when the view's transform cannot be inverted (a zero scale).
bool NcBuildPickTransform(const ViewGraphicsContext* window, NcPickTransform& transform);
