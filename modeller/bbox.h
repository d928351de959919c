// Bbox: an axis-aligned box, the extent of a model or a face and the first,
// cheap filter of the interference test. A new box is empty: its minima
// (100000) lie above its maxima (-100000), so merging anything into it gives
// that thing's box.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/entity.h"

class Bbox : public Entity {
 public:
  static constexpr float kEmptyMinimum = 100000.0f;
  static constexpr float kEmptyMaximum = -100000.0f;

  int GetClassCode() const override { return kBboxClass; }
  String GetName() const override { return GeneratedName("Bbox"); }
  String GetLabel() const { return GetName(); }

  // Minimum and maximum per axis, in that argument order. Returns 1.
  std::int16_t Set(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);

  Vector3 GetXExtent() const;
  Vector3 GetYExtent() const;
  Vector3 GetZExtent() const;

  // Bit 2 of index picks the x bound (0 minimum, 1 maximum), bit 1 the y
  // bound, bit 0 the z bound. An index outside 0..7 leaves corner unchanged.
  void GetCorner(int index, Vector3& corner) const;
  // The bottom face counter-clockwise seen from +z starting at the minimum
  // corner, then the top face in the same order.
  std::array<Vector3, 8> GetCornerPoints() const;

  // Grows this box to enclose other's minimum and maximum corners; an empty
  // box leaves it as it is.
  void Merge(const Bbox& other);
  // A minimum above its maximum on some axis.
  bool IsEmpty() const;
  double DiagonalLength() const;
  // Moves the box by m without resizing it: the minimum corner is
  // transformed and the extents kept. Exact for translations only.
  std::int16_t Transform(const Matrix4& m);
  // True when the closed boxes meet on all three axes (touching counts);
  // contained is then 1 when one box lies wholly inside the other.
  bool Overlaps(const Bbox& other, std::uint8_t& contained) const;
  bool Overlaps(const Bbox& other) const;

  float xmin = kEmptyMinimum;
  float xmax = kEmptyMaximum;
  float ymin = kEmptyMinimum;
  float ymax = kEmptyMaximum;
  float zmin = kEmptyMinimum;
  float zmax = kEmptyMaximum;
};
