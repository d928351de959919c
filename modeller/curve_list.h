// CurveList: a profile, the ordered chain of lines and arcs that a swept or
// revolved solid is made from. It holds its curves without owning them;
// DeleteAll frees them.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "modeller/curve.h"
#include "modeller/point_list.h"
#include "modeller/typed_list.h"

class CurveList : public TypedList<Curve> {
 public:
  using TypedList::TypedList;

  // Reads a profile file of "Line" and "Arc" records, in the length unit
  // given (as LengthUnitFactor takes it), into the emptied list. 1 when the
  // whole file was read; -1 when it cannot be opened; -2, with the curves
  // read freed and the list empty, at a record whose numbers are missing,
  // are no numbers, or do not fit on one line. The number of the line
  // read last is kept in lineNumber.
  std::int16_t ProfileReader(const String& fileName, int unit);
  // Lines between consecutive points farther apart than the point
  // tolerance, into the emptied list.
  void AddPolyline(const PointList& points);
  // The largest extent of the curves on axis; never below 0.
  float MaxExtent(int axis) const;

  // 1 when the chain closes back on its start (set by a swept solid).
  std::int32_t closed = 0;
  std::int32_t lineNumber = 0;
};
