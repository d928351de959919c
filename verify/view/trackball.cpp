/*
 * Turns mouse drags into a rotation of a view. Each move projects the previous and the current
 * position onto a ball, expresses the turn between them as a quaternion, adds it to the total
 * since the press and applies that total to the matrix saved at the press. One state object serves
 * every view, so only one drag can run at a time, in the order press, moves, release. The release
 * stores the result as the saved view and clears the total.
 */
#include "verify/view/trackball.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics_context.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_images.h"

namespace {

struct TrackballState {
  int width = 1, height = 1;
  float savedView[16];
  int previousX = -1, previousY = -1;
  float total[4] = {0, 0, 0, 1};
};

TrackballState ball;
// Counts the additions of all callers together, not per quaternion.
int additions = 0;

void Cross(const float a[3], const float b[3], float out[3]) {
  // Computed into locals first, so that out may be one of the inputs.
  const float x = a[1] * b[2] - a[2] * b[1];
  const float y = a[2] * b[0] - a[0] * b[2];
  const float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x, out[1] = y, out[2] = z;
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Window position to trackball coordinates, -1..1 with y upward.
void BallPoint(int x, int y, float out[2]) {
  const int row = ball.height - y - 1;
  out[0] = 2.0f * static_cast<float>(x) / static_cast<float>(ball.width) - 1.0f;
  out[1] = 2.0f * static_cast<float>(row) / static_cast<float>(ball.height) - 1.0f;
}

}  // namespace

float ProjectToSphere(float r, float x, float y) {
  const float d = std::sqrt(x * x + y * y);
  // Near the centre the point lies on the sphere, farther out on the hyperbola r * r / (2 * d).
  // The two meet at d = r / sqrt(2), so the depth does not jump. With r = 1, d = 0.6 gives 0.8 and
  // d = 2 gives 0.25.
  if (d < r * 0.70710678118654752440f) return std::sqrt(r * r - d * d);
  const float t = r / 1.41421356237309504880f;
  return t * t / d;
}

void AxisToQuat(const float axis[3], float angle, float q[4]) {
  const float length = std::sqrt(Dot(axis, axis));
  // Written as a negation so that a NaN length also ends in the identity.
  if (!(length > 0.0f)) {
    q[0] = q[1] = q[2] = 0.0f;
    q[3] = 1.0f;
    return;
  }
  const float s = std::sin(angle / 2.0f) / length;
  for (int i = 0; i < 3; ++i) q[i] = axis[i] * s;
  q[3] = std::cos(angle / 2.0f);
}

void Trackball(float q[4], float p1x, float p1y, float p2x, float p2y) {
  if (p1x == p2x && p1y == p2y) {
    q[0] = q[1] = q[2] = 0.0f;
    q[3] = 1.0f;
    return;
  }
  const float p1[3] = {p1x, p1y, ProjectToSphere(kTrackballRadius, p1x, p1y)};
  const float p2[3] = {p2x, p2y, ProjectToSphere(kTrackballRadius, p2x, p2y)};
  float axis[3];
  // The axis is that of the turn from p2 back to p1. The drag multiplies row vectors by the
  // matrix, which applies the inverse, so the view follows the mouse.
  Cross(p2, p1, axis);
  const float d[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
  // A chord of length 2r * sin(angle / 2) joins two points on the sphere; a chord as long as the
  // radius gives t = 0.5 and 60 degrees. Points on the hyperbola can lie farther apart than 2r,
  // hence the clamp before asin.
  const float t = std::clamp(std::sqrt(Dot(d, d)) / (2.0f * kTrackballRadius), -1.0f, 1.0f);
  AxisToQuat(axis, 2.0f * std::asin(t), q);
}

void NormalizeQuat(float q[4]) {
  const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (!(length > 0.0f) || !std::isfinite(length)) {
    q[0] = q[1] = q[2] = 0.0f;
    q[3] = 1.0f;
    return;
  }
  for (int i = 0; i < 4; ++i) q[i] /= length;
}

void AddQuats(const float q1[4], const float q2[4], float out[4]) {
  float cross[3];
  Cross(q2, q1, cross);
  float sum[4];
  // The order of the operands matters: q1 is the later turn. The local sum lets the drag pass its
  // total as both input and output.
  for (int i = 0; i < 3; ++i) sum[i] = q1[i] * q2[3] + q2[i] * q1[3] + cross[i];
  sum[3] = q1[3] * q2[3] - Dot(q1, q2);
  std::copy(sum, sum + 4, out);
  // Rounding slowly pulls the length away from 1, and BuildRotMatrix is a pure rotation only for a
  // unit quaternion.
  if (++additions > kQuatAdditionsPerNormalise) {
    additions = 0;
    NormalizeQuat(out);
  }
}

void ResetQuatAdditions() { additions = 0; }

void BuildRotMatrix(float m[16], const float q[4]) {
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  const float rows[16] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (z * x + y * w),     0,
                          2 * (x * y + z * w),     1 - 2 * (z * z + x * x), 2 * (y * z - x * w),     0,
                          2 * (z * x - y * w),     2 * (y * z + x * w),     1 - 2 * (y * y + x * x), 0,
                          0,                       0,                       0,                       1};
  std::copy(rows, rows + 16, m);
}

void TrackballDrag(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr) return;
  MakeCurrentWindow(view);
  if (action == kNcMouseDown) {
    ball.width = std::max(view->gridWidth, 1);
    ball.height = std::max(view->gridHeight, 1);
    std::copy(view->viewMatrix, view->viewMatrix + 16, ball.savedView);
    // The turn starts from the press, so that the first move counts.
    ball.previousX = x, ball.previousY = y;
  } else if (action == kNcMouseMove) {
    if (ball.previousX < 0) ball.previousX = x, ball.previousY = y;
    float p1[2], p2[2], q[4], turn[16];
    BallPoint(ball.previousX, ball.previousY, p1);
    BallPoint(x, y, p2);
    Trackball(q, p1[0], p1[1], p2[0], p2[1]);
    AddQuats(q, ball.total, ball.total);
    BuildRotMatrix(turn, ball.total);
    // The turn acts after the view matrix of the press: in screen space.
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column) {
        float sum = 0.0f;
        // Starting from the press matrix each time keeps rounding errors from building up in the
        // view matrix.
        for (int k = 0; k < 4; ++k) sum += ball.savedView[row * 4 + k] * turn[k * 4 + column];
        view->viewMatrix[row * 4 + column] = sum;
      }
    SetupWindowDC(view, true);
    ball.previousX = x, ball.previousY = y;
  } else if (action == kNcMouseUp) {
    // The view matrix now contains the turn; a total left standing would be applied again in the
    // next drag.
    ball.previousX = ball.previousY = -1;
    ball.total[0] = ball.total[1] = ball.total[2] = 0.0f;
    ball.total[3] = 1.0f;
    std::copy(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix);
    SetupWindowDC(view, false);
  }
}
