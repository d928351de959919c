#include "apt/arc_motions.h"

#include <cmath>

#include "apt/add_motion.h"
#include "apt/arc_geometry.h"
#include "apt/reader_state.h"
#include "apt/tool_group.h"
#include "engine/engine_state.h"
#include "engine/toolpath.h"

namespace {

// Under MULTAX/ON a move's axis within this of the last motion's axis in
// every component is taken as it is, without turning the chords.
constexpr float kAxisKeptDifference = 0.05f;
// An arc climbing less than this along its axis is flat, and a centre
// nearer than this to the start's plane lies in it.
constexpr double kFlatLead = 0.001;

double ArcTolerance() { return ncEngine.settings.CircInterpTolr; }

// The climb of an arc along its unit normal over the given offset; 0 for a
// flat arc.
double ArcLead(const ArcVector& offset, const ArcVector& normal) {
  const double lead = Dot(offset, normal);
  return std::fabs(lead) < kFlatLead ? 0.0 : lead;
}

// The centre moved along the unit normal into the plane of the start, where
// the arc's circle lies; a helix climbs from there.
ArcVector CentreInStartPlane(const ArcVector& centre, const ArcVector& start, const ArcVector& normal) {
  const double offset = ArcLead(start - centre, normal);
  return offset == 0.0 ? centre : centre + offset * normal;
}

// The point at angle theta on the arc, climbing linearly in the angle by
// lead over the whole sweep.
ArcVector HelixPoint(const ArcPlane& arc, double theta, double lead, const ArcVector& normal) {
  const ArcVector point = ArcPoint(arc, theta);
  return lead == 0.0 ? point : point + (theta / arc.sweep * lead) * normal;
}

std::int16_t AddPoint(const ArcVector& point, const float axis[3], std::int32_t clId) {
  return AddMotion(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z), axis[0],
                   axis[1], axis[2], clId, 0.0f);
}

void CopyAxis(float target[3], const float source[3]) {
  for (int n = 0; n < 3; ++n) target[n] = source[n];
}

// The tool axes of an arc's chords: one axis for all of them, or a turn in
// equal shares from the last motion's axis to the given one.
class ChordAxes {
 public:
  ChordAxes(const float lastAxis[3], const float givenAxis[3], int steps) {
    CopyAxis(first_, lastAxis);
    CopyAxis(final_, givenAxis);
    for (int n = 0; n < 3; ++n) share_[n] = steps > 0 ? (givenAxis[n] - lastAxis[n]) / steps : 0.0f;
  }
  explicit ChordAxes(const float axis[3]) : ChordAxes(axis, axis, 0) {}

  // The axis of chord point number `index`.
  void At(int index, float axis[3]) const {
    for (int n = 0; n < 3; ++n) axis[n] = first_[n] + index * share_[n];
  }
  const float* Final() const { return final_; }

 private:
  float first_[3];
  float final_[3];
  float share_[3];
};

bool AxesClose(const float a[3], const float b[3]) {
  for (int n = 0; n < 3; ++n)
    if (!(std::fabs(a[n] - b[n]) <= kAxisKeptDifference)) return false;
  return true;
}

// The plane of the arc from start about the axis through centre, on the
// circle of the radius: false when there is none (a zero axis, a start on
// the axis, a radius that is no length).
bool StartArcPlane(const float start[3], const float centre[3], const float axis[3], float radius, ArcPlane& arc,
                   ArcVector& normal) {
  normal = ArcVectorFrom(axis);
  if (!(radius > 0.0f) || !std::isfinite(radius) || !MakeUnit(normal)) return false;
  const ArcVector from = ArcVectorFrom(start);
  arc.centre = CentreInStartPlane(ArcVectorFrom(centre), from, normal);
  arc.u = from - arc.centre;
  if (!MakeUnit(arc.u)) return false;
  arc.v = Cross(normal, arc.u);
  arc.radius = radius;
  return MakeUnit(arc.v);
}

ChordAxes ArcChordAxes(const ArcPlane& arc, const float lastAxis[3], const float givenAxis[3]) {
  if (!aptReader.multiAxisStatements) return ChordAxes(aptReader.toolAxis);
  if (AxesClose(givenAxis, lastAxis)) return ChordAxes(givenAxis);
  return ChordAxes(lastAxis, givenAxis, static_cast<int>(arc.sweep / arc.step));
}

}  // namespace

std::int16_t AddArcMotions(const float start[3], const float end[3], const float centre[3], const float axis[3],
                           float radius, std::int32_t clId, float i, float j, float k) {
  const ClMotion* last = aptReader.lastMotion;
  ArcPlane arc;
  ArcVector normal;
  if (last == nullptr || !StartArcPlane(start, centre, axis, radius, arc, normal)) return kArcBadParameter;
  const ArcVector to = ArcVectorFrom(end);
  SetArcSweep(arc, to, ArcTolerance());
  const double lead = ArcLead(to - ArcVectorFrom(start), normal);

  const float givenAxis[3] = {i, j, k};
  float lastAxis[3];
  CopyAxis(lastAxis, last->axis);
  const ChordAxes axes = ArcChordAxes(arc, lastAxis, givenAxis);
  const int points = ArcChordPoints(arc);
  float chordAxis[3];
  for (int index = 0; index < points; ++index) {
    axes.At(index, chordAxis);
    const ArcVector point = HelixPoint(arc, index * arc.step, lead, normal);
    if (const std::int16_t added = AddPoint(point, chordAxis, clId); added != kAptBuildDone) return added;
  }
  // A helix ends on the programmed end point, so that the next move starts
  // where the program has the tool.
  return AddPoint(lead == 0.0 ? ArcPoint(arc, arc.sweep) : to, axes.Final(), clId);
}

bool ArcHasPlane(const float start[3], const float centre[3], const float axis[3], float radius) {
  ArcPlane arc;
  ArcVector normal;
  return StartArcPlane(start, centre, axis, radius, arc, normal);
}

std::int16_t AddCircularMotion(const float p1[3], const float p2[3], const float p3[3], const float p4[3],
                               std::int32_t clId) {
  ArcPlane arc;
  arc.centre = ArcVectorFrom(p4);
  arc.u = ArcVectorFrom(p1) - arc.centre;
  arc.radius = std::sqrt(Dot(arc.u, arc.u));
  if (!MakeUnit(arc.u)) return kArcBadParameter;
  ArcVector normal = Cross(arc.u, ArcVectorFrom(p2) - arc.centre);
  if (!MakeUnit(normal)) return kArcBadParameter;
  arc.v = Cross(normal, arc.u);

  const ArcVector end = ArcVectorFrom(p3);
  const double lead = ArcLead(end - arc.centre, normal);
  SetArcSweep(arc, end, ArcTolerance());

  float axis[3];
  CopyAxis(axis, aptReader.multiAxisStatements ? aptReader.previousAxis : aptReader.toolAxis);
  const int points = ArcChordPoints(arc);
  for (int index = 0; index <= points; ++index) {
    const double theta = index < points ? index * arc.step : arc.sweep;
    const ArcVector point = ArcPoint(arc, theta) + (theta / arc.sweep * lead) * normal;
    aptReader.attributeFlag = true;
    if (const std::int16_t added = AddPoint(point, axis, clId); added != kAptBuildDone) return added;
  }
  return kAptBuildDone;
}
