// The outline of a turning insert: one closed chain of profile segments in
// the plane of the lathe, starting at the nose, turned by the insert's
// mount angle.
#pragma once

#include <cstdint>

#include "engine/profile_segment.h"
#include "engine/toolpath.h"

// Results of the insert builders.
inline constexpr int kInsertDone = 0;
inline constexpr int kInsertBadParameter = 2;
inline constexpr int kInsertOutOfMemory = 4;

// The shape values of an insert. Angles in degrees.
struct InsertShape {
  std::int32_t kind;  // kClInsert*
  double noseRadius;
  double inscribedCircle;  // the diameter of a CIRCLE insert; 0 for GROOVE
  double angleOrWidth;     // nose angle, or the groove's width
  double mountOrHeight;    // mount angle, or the groove's height
};

struct InsertOutline {
  ProfileSegment* chain = nullptr;  // owned by the caller once built
  double referenceX = 0.0;          // the insert's centre, after mounting
  double referenceY = 0.0;
  double toolRadius = 0.0;
};

// Whether the values give a real insert of their kind: nose radius not
// negative, inscribed circle positive, nose angle inside (0, 180), groove
// width and height at least twice the nose radius, every value finite.
// Kinds without an outline (FORM and unknown kinds) are always valid.
bool InsertShapeValid(const InsertShape& shape);

// Builds the outline of kinds DIAMOND to GROOVE; other kinds make none and
// give kInsertDone. A shape that is not valid gives kInsertBadParameter and
// no chain; out of memory gives kInsertOutOfMemory and no chain.
int BuildInsertOutline(const InsertShape& shape, InsertOutline& outline);
