// RevolveSolid: a solid of revolution, a profile turned once about its Y
// axis, then placed by an origin and an axis.
#pragma once

#include "modeller/solid.h"

class CurveList;

class RevolveSolid : public Solid {
 public:
  // The axis is divided by its length. The profile is not owned.
  RevolveSolid(String name, const Vector3& origin, const float& axisLength, const Vector3& axis,
               CurveList* profile);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kRevolve; }
  Vector3 GetAxis() const override { return axis; }
  Vector3 GetOrigin() const override { return origin; }
  void WriteStatement(std::FILE* out) override;
  // -2 for a missing or empty profile, a negative axis length or an axis
  // without length; -1 when the profile gives fewer than two rings.
  std::int16_t BuildModel(Model*& out);

  Vector3 origin;
  CurveList* profile;
  float axisLength;
  Vector3 axis;
  String profileName;
};
