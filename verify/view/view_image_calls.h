// The views' image calls as the grid build and the cuts are handed them:
// the views' pixel size and background, their shading of a row of cells and
// the writing of a pixel row.
#pragma once

#include "verify/grid/view_image.h"

NcViewImage NcViewImageCalls();
