/*
 * Clips a polygon one vertex at a time through a chain of six boundary stages. Feed compares each
 * vertex with the one before it in that stage, PassOn sends survivors to the next stage or the
 * output, and EndPolygon handles the side back to the first vertex. Call Reset, then AddVertex for
 * each corner, then EndPolygon.
 */
#include "modeller/polygon_clip.h"

#include <cmath>

namespace {

// The signed distance of a vertex from a stage's boundary: inside where it
// is not positive after the sign of the stage.
double BoundaryValue(int stage, const ClipVertex& v) {
  switch (stage) {
    case 0:
      return double(v.x) + v.w;
    case 1:
      return double(v.x) - v.w;
    case 2:
      return double(v.y) + v.w;
    case 3:
      return double(v.y) - v.w;
    case 4:
      return v.z;
    default:
      return double(v.z) + v.w;
  }
}

// A vertex lying on the boundary is inside.
bool Inside(int stage, const ClipVertex& v) {
  switch (stage) {
    case 0:
      return v.x >= -v.w;
    case 1:
      return v.x <= v.w;
    case 2:
      return v.y >= -v.w;
    case 3:
      return v.y <= v.w;
    case 4:
      return v.z <= 0.0f;
    default:
      return v.z >= -v.w;
  }
}

std::uint8_t Towards(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::trunc((float(to) - float(from)) * t + float(from)));
}

}  // namespace

void ClipVertex::Lerp(const ClipVertex& other, float t) {
  x += (other.x - x) * t;
  y += (other.y - y) * t;
  z += (other.z - z) * t;
  w += (other.w - w) * t;
  colour.red = Towards(colour.red, other.colour.red, t);
  colour.green = Towards(colour.green, other.colour.green, t);
  colour.blue = Towards(colour.blue, other.colour.blue, t);
  colour.alpha = 255;
}

std::unique_ptr<ClipVertex> ClipVertex::Clone() const {
  return std::make_unique<ClipVertex>(*this);
}

// The previous vertex and the inside flags need no clearing: Feed writes them at a stage's first
// vertex, before they are read.
void PolygonClipper::Reset() {
  for (int k = 0; k < kStages; ++k) {
    first_[k] = nullptr;
    produced_[k] = 0;
  }
}

// Stages keep pointers to the vertices, so each vertex and the temporaries must live until
// EndPolygon returns.
void PolygonClipper::AddVertex(const ClipVertex& vertex, ClipTemporaries& temporaries) {
  Feed(0, vertex, temporaries);
}

void PolygonClipper::PassOn(int stage, const ClipVertex& vertex, ClipTemporaries& temporaries) {
  produced_[stage] = 1;
  if (stage + 1 < kStages) {
    Feed(stage + 1, vertex, temporaries);
  } else {
    output_->AddVertex(vertex);
  }
}

const ClipVertex& PolygonClipper::Crossing(int stage, const ClipVertex& from,
                                           const ClipVertex& to,
                                           ClipTemporaries& temporaries) const {
  const double dFrom = BoundaryValue(stage, from);
  // The ends lie on opposite sides, so the divisor is not zero. In stage 0, x = -3 and x = 1 with
  // w = 1 give -2 and 2, so t = 0.5 and x = -1.
  const double t = dFrom / (dFrom - BoundaryValue(stage, to));
  std::unique_ptr<ClipVertex> crossing = from.Clone();
  crossing->Lerp(to, static_cast<float>(t));
  // Puts the new vertex exactly on the boundary, which rounding in Lerp could miss.
  if (stage == 0) crossing->x = -crossing->w;
  if (stage == 2) crossing->y = -crossing->w;
  if (stage == 5) crossing->z = -crossing->w;
  temporaries.push_back(std::move(crossing));
  return *temporaries.back();
}

void PolygonClipper::Feed(int stage, const ClipVertex& vertex, ClipTemporaries& temporaries) {
  const bool in = Inside(stage, vertex);
  if (!first_[stage]) {
    first_[stage] = &vertex;
    firstInside_[stage] = in;
  } else if (in != previousInside_[stage]) {
    // The crossing goes out before the vertex itself, which keeps the corners in order around the
    // polygon.
    PassOn(stage, Crossing(stage, *previous_[stage], vertex, temporaries), temporaries);
  }
  if (in) PassOn(stage, vertex, temporaries);
  previous_[stage] = &vertex;
  previousInside_[stage] = in;
}

int PolygonClipper::EndPolygon(ClipTemporaries& temporaries) {
  // Stages close in ascending order because a closing crossing still feeds the later ones. A stage
  // that produced nothing ends the polygon without calling the output.
  for (int k = 0; k < kStages; ++k) {
    if (!produced_[k]) return 1;
    if (firstInside_[k] != previousInside_[k]) {
      PassOn(k, Crossing(k, *previous_[k], *first_[k], temporaries), temporaries);
    }
  }
  return output_->EndPolygon();
}
