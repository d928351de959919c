// SweepSolid: a prism made by moving a profile along a direction by a
// length, then placed by an origin and an axis.
#pragma once

#include "modeller/solid.h"

class CurveList;

class SweepSolid : public Solid {
 public:
  // Direction and axis are divided by their lengths; the profile is marked
  // closed. The profile is not owned.
  SweepSolid(String name, CurveList* profile, const float& length, const Vector3& direction,
             const Vector3& origin, const Vector3& axis);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kSweep; }
  void WriteStatement(std::FILE* out) override;
  // -2 for a missing or empty profile, a length that is not positive, or a
  // direction or axis without length.
  std::int16_t BuildModel(Model*& out);

  Vector3 origin;
  CurveList* profile;
  Vector3 direction;
  float length;
  Vector3 axis;
  String profileName;
};
