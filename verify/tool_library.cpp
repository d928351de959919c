#include "verify/tool_library.h"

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
