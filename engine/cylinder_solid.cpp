#include <cmath>

#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/primitive_solids.h"
#include "engine/solid_builder.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

// Builds the faces in local coordinates with the axis along y.
class CylinderBuilder {
 public:
  CylinderBuilder(float radius, float halfLength, int sides)
      : r_(radius), h_(halfLength), sides_(sides) {}

  bool Build() {
    return Cap(h_, 1.0f) && Cap(-h_, -1.0f) && Sides();
  }
  SolidFace* first() const { return chain_.first; }

 private:
  double Step() const { return 2.0 * M_PI / sides_; }

  bool Cap(float y, float ny) {
    SolidFace* face = chain_.Add(0, ny, 0);
    if (face == nullptr) return false;
    double angle = 0.0;
    for (int k = 0; k < sides_; ++k, angle += Step()) {
      const float x = r_ * static_cast<float>(std::cos(angle));
      const float z = r_ * static_cast<float>(std::sin(angle));
      if (NcAppendVertex(face, x, y, z, 0, ny, 0) == nullptr) return false;
    }
    return true;
  }

  bool Sides() {
    double angle = 0.0;
    float c0 = 1.0f, s0 = 0.0f;
    for (int k = 0; k < sides_; ++k) {
      angle += Step();
      const float c1 = static_cast<float>(std::cos(angle));
      const float s1 = static_cast<float>(std::sin(angle));
      float n[3] = {(c0 + c1) / 2, 0, (s0 + s1) / 2};
      const float lengthSquared = n[0] * n[0] + n[2] * n[2];
      if (lengthSquared > 1e-8f && lengthSquared != 1.0f) {
        const float length = std::sqrt(lengthSquared);
        n[0] /= length;
        n[2] /= length;
      }
      SolidFace* face = chain_.Add(n[0], n[1], n[2]);
      if (face == nullptr || !NcAppendVertex(face, r_ * c0, h_, r_ * s0, c0, 0, s0) ||
          !NcAppendVertex(face, r_ * c0, -h_, r_ * s0, c0, 0, s0) ||
          !NcAppendVertex(face, r_ * c1, -h_, r_ * s1, c1, 0, s1) ||
          !NcAppendVertex(face, r_ * c1, h_, r_ * s1, c1, 0, s1))
        return false;
      c0 = c1;
      s0 = s1;
    }
    return true;
  }

  float r_;
  float h_;
  int sides_;
  NcFaceChain chain_;
};

}  // namespace

SolidFace* NcCreateCylinderSolid(const CylinderPrimitive* cylinder) {
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = cylinder->second[i] - cylinder->first[i];
  const float lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const float length = std::sqrt(lengthSquared);
  if (lengthSquared > 1e-8f && lengthSquared != 1.0f)
    for (float& value : d) value /= length;
  if (!(cylinder->radius > 0.0f)) {
    WriteLogText(NcText(IDS_CYLINDER_ZERO_DIAMETER));
    return nullptr;
  }
  float frame[16];
  if (!BuildAxisFrame(true, d[0], d[1], d[2], nullptr, frame)) {
    WriteLogText(NcText(IDS_CYLINDER_ZERO_LENGTH));
    return nullptr;
  }
  // Refused, never tried: no sides to close a solid, or more than any
  // setting gives, whose faces would take the memory and the time.
  const int sides = ncEngine.settings.TurnRevSides;
  if (sides < 3 || sides > kTurnRevSidesBound.highest) {
    WriteLogText(FormatText("Cylinder of %d sides (TurnRevSides): Cannot create", sides));
    return nullptr;
  }

  CylinderBuilder builder(cylinder->radius, length / 2, sides);
  if (!builder.Build()) {
    WriteLogText(NcText(IDS_CYLINDER_SOLID_NO_MEMORY));
    FreeFaceList(builder.first());
    return nullptr;
  }
  float centre[3];
  for (int i = 0; i < 3; ++i) centre[i] = (cylinder->first[i] + cylinder->second[i]) / 2;
  PlaceSolid(builder.first(), frame, centre);
  return builder.first();
}
