/*
 * Gives each library lookup its not-found answer: the loaders return false, but first store fixed
 * values in their outputs, so a caller that goes on after a failure reads no leftovers.
 */
#include "verify/tool_library.h"

#include "apt/toolpath.h"

// No library is read yet: every name is unknown.
bool LoadCutterProfile(const char*, double, pslist** firstPiece, pslist** splitPiece, float* length,
                       float values[2], double) {
  *firstPiece = nullptr;
  *splitPiece = nullptr;
  *length = 1.0e30f;
  values[0] = values[1] = 0.0f;
  return false;
}

bool LoadHolderProfile(const char*, double, pslist** pieces, float values[3]) {
  *pieces = nullptr;
  values[0] = values[1] = 0.0f;
  values[2] = 1.0e30f;
  return false;
}

// The tool is left untouched; a and b become 0, a shift of nothing for LoadFormHolderSolid.
bool LoadFormCutterSolid(const char*, ClTool*, double* a, double* b) {
  *a = *b = 0.0;
  return false;
}

bool LoadFormHolderSolid(const char*, ClTool* tool, double, double) {
  tool->holderValues[0] = tool->holderValues[1] = 0.0f;
  return false;
}
