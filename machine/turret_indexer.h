// TurretIndexer: turns a turret assembly from station to station by whole
// station angles, the short way round, and keeps the point and direction
// of the tool in the working position. Stations are numbered from 1.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/matrix4.h"
#include "foundation/vector3.h"

class Assembly;
class Machine;
class TurretSolid;

class TurretIndexer {
 public:
  TurretIndexer(TurretSolid* solid, const String& name);

  // -1 for a station outside 1..count or without a turret assembly, 0 at
  // the station already, else 1.
  std::int16_t IndexTo(std::int32_t station);
  std::int16_t IndexToTarget();
  // Where the tool of station sits now. -1 out of range, else 1.
  std::int16_t StationFrame(std::int32_t station, Vector3& point, Vector3& direction) const;
  // Turns the turret so that the working tool points along (x, y, z).
  std::int16_t AlignToolAxis(float x, float y, float z);
  void TurretAxis(Vector3& out) const;

  String name;
  std::int32_t targetStation = 1;
  std::int32_t currentStation = 1;
  std::int32_t stationCount = 0;
  std::int32_t flag = 1;
  Vector3 activeToolPoint;
  Vector3 activeToolDirection;
  Vector3 toolAxis{-1.0f, 0.0f, 0.0f};
  Assembly* turretAssembly = nullptr;
  TurretSolid* solid = nullptr;
  Machine* machine = nullptr;

 private:
  bool IsStation(std::int32_t station) const {
    return station >= 1 && station <= stationCount;
  }
  // The rotation that brings station from to the working position of to.
  Matrix4 StationRotation(std::int32_t from, std::int32_t to) const;
  void CentreLine(Vector3& centre, Vector3& direction) const;
};
