#include "engine/axis_frame.h"

#include <cmath>

#include "engine/solids_list.h"

namespace {

void Place(const float frame[16], const float origin[3], float v[3]) {
  const float x = v[0], y = v[1], z = v[2];
  for (int i = 0; i < 3; ++i) v[i] = origin[i] + x * frame[i] + y * frame[4 + i] + z * frame[8 + i];
}

}  // namespace

bool BuildAxisFrame(bool useDefault, float ax, float ay, float az, const float reference[3],
                    float frame[16]) {
  float r[3];
  if (!useDefault) {
    r[0] = reference[0];
    r[1] = reference[1];
    r[2] = reference[2];
  } else if (az != 0.0f) {
    r[0] = 1.0f;
    r[1] = 1.0f;
    r[2] = -(ax + ay) / az;
  } else if (ay != 0.0f) {
    r[0] = 1.0f;
    r[1] = -ax / ay;
    r[2] = 0.0f;
  } else {
    r[0] = 0.0f;
    r[1] = 1.0f;
    r[2] = 0.0f;
  }
  float u[3] = {ay * r[2] - az * r[1], az * r[0] - ax * r[2], ax * r[1] - ay * r[0]};
  const float lengthSquared = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  if (!(lengthSquared >= 1e-8f)) return false;
  if (lengthSquared != 1.0f) {
    const float length = std::sqrt(lengthSquared);
    for (float& value : u) value /= length;
  }
  const float w[3] = {u[1] * az - u[2] * ay, u[2] * ax - u[0] * az, u[0] * ay - u[1] * ax};
  const float rows[16] = {u[0], u[1], u[2], 0, ax, ay, az, 0, w[0], w[1], w[2], 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) frame[i] = rows[i];
  return true;
}

void PlaceSolid(SolidFace* faces, const float frame[16], const float origin[3]) {
  static const float kNoOffset[3] = {0, 0, 0};
  for (SolidFace* face = faces; face != nullptr; face = face->next) {
    Place(frame, kNoOffset, face->normal);
    for (SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
      SolidEdgeUse* use = loop;
      do {
        Place(frame, origin, use->vertex->point);
        Place(frame, kNoOffset, use->vertex->normal);
        use = use->next;
      } while (use != nullptr && use != loop);
    }
  }
}
