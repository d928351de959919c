// Clipping of polygons in homogeneous clip coordinates against the six
// sides of the view volume (-w <= x, y <= w, -w <= z <= 0). The vertices
// flow one at a time through six boundary stages; each passes on what lies
// inside its boundary and makes a vertex where an edge crosses it, and the
// last hands the survivors to the output, which projects them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modeller/color.h"

class ClipVertex {
 public:
  ClipVertex() { ++liveCount; }
  ClipVertex(const ClipVertex& other)
      : x(other.x), y(other.y), z(other.z), w(other.w), colour(other.colour) {
    ++liveCount;
  }
  ClipVertex& operator=(const ClipVertex&) = default;
  virtual ~ClipVertex() { --liveCount; }

  // Moves t of the way towards other; the colour follows, opaque.
  virtual void Lerp(const ClipVertex& other, float t);
  virtual std::unique_ptr<ClipVertex> Clone() const;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
  Color colour;

  // Vertices alive, for finding leaks.
  static inline long liveCount = 0;
};

// What receives the clipped polygon.
class PolygonOutput {
 public:
  virtual ~PolygonOutput() = default;
  virtual void AddVertex(const ClipVertex& vertex) = 0;
  // 1 when the polygon came to nothing.
  virtual int EndPolygon() = 0;
};

using ClipTemporaries = std::vector<std::unique_ptr<ClipVertex>>;

class PolygonClipper {
 public:
  static constexpr int kStages = 6;

  explicit PolygonClipper(PolygonOutput* output) : output_(output) {}

  // Before each polygon.
  void Reset();
  // Vertices made by clipping go to temporaries, which the caller frees
  // after the polygon.
  void AddVertex(const ClipVertex& vertex, ClipTemporaries& temporaries);
  // The output's result, or 1 when a stage passed nothing on.
  int EndPolygon(ClipTemporaries& temporaries);

 private:
  void Feed(int stage, const ClipVertex& vertex, ClipTemporaries& temporaries);
  void PassOn(int stage, const ClipVertex& vertex, ClipTemporaries& temporaries);
  const ClipVertex& Crossing(int stage, const ClipVertex& from, const ClipVertex& to,
                             ClipTemporaries& temporaries) const;

  PolygonOutput* output_;
  const ClipVertex* first_[kStages] = {};
  const ClipVertex* previous_[kStages] = {};
  std::uint8_t produced_[kStages] = {};
  bool firstInside_[kStages] = {};
  bool previousInside_[kStages] = {};
};
