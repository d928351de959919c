// How a cut writes a view's image: the views' pixel size and background,
// their shading of a row of cells and the writing of a pixel row.
#pragma once

#include "verify/cut/cut_context.h"

NcCutImage NcViewCutImage();
