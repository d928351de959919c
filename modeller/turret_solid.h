// TurretSolid: the tool turret of a lathe, a prism over a regular polygon
// with one flat side per tool station, swept along the turret's axis. It
// keeps the tool axis (the outward normal of station 0's side) and the
// station point (the middle of that side) that tools are mounted by.
#pragma once

#include "modeller/sweep_solid.h"

class TurretSolid : public SweepSolid {
 public:
  TurretSolid(String name, std::int32_t stationCount, float thickness, float radius,
              float originX, float originY, float originZ, float axisX, float axisY,
              float axisZ);

  int GetKind() const override { return kTurret; }
  Vector3 GetAxis() const override { return axis; }
  Vector3 GetOrigin() const override { return origin; }
  // The placement, the station point and the tool axis follow m.
  void Transform(const Matrix4& m) override;
  // The turret statement and always its translation.
  void WriteStatement(std::FILE* out) override;
  // 1, or -1 (logged to the output log) for bad parameters or a failed
  // sweep.
  std::int16_t BuildModel(Model*& out);

  std::int32_t stationCount;
  float radius;
  Vector3 toolAxis;
  Vector3 stationPoint;

 private:
  std::int16_t Abort(const char* reason) const;
  void PlaceStation();
};
