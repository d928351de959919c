/*
 * Moves the assembly and the stored tool pose by one matrix, so that the two stay in step. IndexTo
 * takes that matrix from StationRotation, which turns about the line CentreLine supplies;
 * StationFrame uses StationRotation too, but only to work out a position. IndexTo updates
 * currentStation, activeToolPoint and activeToolDirection together, because StationFrame reckons
 * from all three. AlignToolAxis reloads the point and direction from the solid and leaves
 * currentStation as it is.
 */
#include "machine/turret_indexer.h"

#include <cmath>

#include "machine/assembly.h"
#include "machine/turret_indexer_list.h"
#include "modeller/turret_solid.h"

namespace {

// Slack on a cosine, not on an angle: 1 - 1e-5 is the cosine of about 0.26 degrees.
constexpr double kAligned = 1e-5;

}  // namespace

// A null solid gives a station count of 0, so IsStation then rejects every number.
TurretIndexer::TurretIndexer(TurretSolid* solid, const String& name)
    : name(name), stationCount(solid ? solid->stationCount : 0), solid(solid) {}

void TurretIndexer::CentreLine(Vector3& centre, Vector3& direction) const {
  centre = solid ? solid->GetOrigin() : Vector3();
  direction = solid ? solid->GetAxis() : Vector3();
  // Without a solid both outputs stay zero vectors and there is no placement to apply.
  if (!solid) return;
  centre.Transform(solid->placement);
  direction.TransformDirection(solid->placement);
}

// The angle is in degrees. With 12 stations, 1 to 10 is 30 * 9 = 270, which becomes -90; exactly
// 180 stays as it is. stationCount must not be 0, which the callers ensure by checking IsStation
// first.
Matrix4 TurretIndexer::StationRotation(std::int32_t from, std::int32_t to) const {
  float angle = 360.0f / float(stationCount) * float(to - from);
  if (angle > 180.0f) {
    angle -= 360.0f;
  } else if (angle < -180.0f) {
    angle += 360.0f;
  }
  Vector3 centre, direction;
  CentreLine(centre, direction);
  Matrix4 rotation;
  rotation.RotateAboutLine(centre, direction, angle);
  return rotation;
}

std::int16_t TurretIndexer::IndexTo(std::int32_t station) {
  if (!IsStation(station) || !turretAssembly) return -1;
  if (station == currentStation) return 0;
  // Taken before currentStation changes, since the angle is the difference between the old and the
  // new station.
  const Matrix4 rotation = StationRotation(currentStation, station);
  turretAssembly->Transform(rotation);
  currentStation = station;
  activeToolPoint.Transform(rotation);
  activeToolDirection.TransformDirection(rotation);
  return 1;
}

std::int16_t TurretIndexer::IndexToTarget() {
  // Tested first, so a target already reached gives 1 even without an assembly, where IndexTo
  // would give 0 or -1.
  if (targetStation == currentStation) return 1;
  if (!IsStation(targetStation) || !turretAssembly) return -1;
  IndexTo(targetStation);
  return 1;
}

std::int16_t TurretIndexer::StationFrame(std::int32_t station, Vector3& point,
                                         Vector3& direction) const {
  if (!IsStation(station)) return -1;
  point = activeToolPoint;
  direction = activeToolDirection;
  if (station == currentStation) return 1;
  // Where that station's tool is now: the turn that would bring it to the
  // working position, undone.
  const Matrix4 back = StationRotation(station, currentStation);
  point.Transform(back);
  direction.TransformDirection(back);
  return 1;
}

std::int16_t TurretIndexer::AlignToolAxis(float x, float y, float z) {
  toolAxis = Vector3(x, y, z);
  toolAxis.Normalize();
  if (solid) {
    activeToolDirection = solid->toolAxis;
    activeToolPoint = solid->stationPoint;
  }
  const double dot = activeToolDirection.Dot(toolAxis);
  if (dot == 1.0 || !turretAssembly) return 1;
  // The clamp keeps a dot product that rounding pushed just past 1 from making acos return NaN.
  const float angle = float(std::acos(std::fmax(-1.0, std::fmin(1.0, dot))) * 180.0 / M_PI);
  Vector3 centre, axis;
  CentreLine(centre, axis);
  Matrix4 onto;
  onto.RotateOnto(centre, activeToolDirection, toolAxis);
  turretAssembly->Transform(onto);
  activeToolPoint.Transform(onto);
  activeToolDirection.TransformDirection(onto);
  activeToolDirection.Normalize();
  // The turn can go the wrong way about the turret's axis; float rounding
  // keeps an aligned direction from meeting the axis exactly.
  if (activeToolDirection.Dot(toolAxis) < 1.0 - kAligned) {
    Matrix4 back;
    back.RotateAboutLine(centre, axis, -2.0f * angle);
    activeToolPoint.Transform(back);
    activeToolDirection.TransformDirection(back);
    activeToolDirection.Normalize();
  }
  return 1;
}

// Gives the axis as the solid reports it, without the placement that CentreLine applies.
void TurretIndexer::TurretAxis(Vector3& out) const {
  out = solid ? solid->GetAxis() : Vector3();
}

// Meant for the list that owns its indexers; on a borrowing list it would leave the owner with
// dangling pointers.
void TurretIndexerList::DeleteAll() { PtrArray::DeleteAll(DeleteItemAs<TurretIndexer>); }

TurretIndexer* TurretIndexerList::FindByName(const String& wanted) const {
  for (TurretIndexer* indexer : *this) {
    if (indexer->name == wanted) return indexer;
  }
  return nullptr;
}
