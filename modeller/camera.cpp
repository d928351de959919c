/*
 * Holds a viewing setup and turns it into one world-to-screen-volume matrix. The setup exists
 * three times: current_ is edited, home_ is the fitted view and undo_ is what Reset brings back.
 * Moves such as Pan, Rotate and Zoom call Save before they change anything, while the plain
 * setters only call Invalidate. ComputeMatrices joins ViewOrientation with a parallel or
 * perspective mapping, and does so only when valid_ is zero.
 */
#include "modeller/camera.h"

#include <cmath>

#include "foundation/line_rotation.h"

namespace {

Vector3 Normalized(Vector3 v) {
  v.Normalize();
  return v;
}

// Translation sits in the last row, so points are row vectors and the left factor of a product
// acts first.
Matrix4 Translation(const Vector3& by) {
  Matrix4 m;
  m.m[12] = by.x;
  m.m[13] = by.y;
  m.m[14] = by.z;
  return m;
}

Matrix4 Scaling(double sx, double sy, double sz) {
  Matrix4 m;
  m.m[0] = static_cast<float>(sx);
  m.m[5] = static_cast<float>(sy);
  m.m[10] = static_cast<float>(sz);
  return m;
}

// World to view coordinates: T(-VRP) then the rotation taking u, v, n to
// the x, y and z axes.
Matrix4 ViewOrientation(const CameraParameters& p) {
  const Vector3 n = Normalized(p.VPN);
  // VUP needn't be perpendicular to VPN, but it must not be parallel to it, or u would have no
  // length. With n = (0, 0, 1) and VUP = (0, 1, 0), u is (1, 0, 0) and v is (0, 1, 0).
  const Vector3 u = Normalized(p.VUP.Cross(n));
  const Vector3 v = n.Cross(u);
  Matrix4 rotation;
  rotation.Set(u.x, v.x, n.x, 0, u.y, v.y, n.y, 0, u.z, v.z, n.z, 0, 0, 0, 0, 1);
  Matrix4 result;
  return Matrix4::Multiply(result, Translation(p.VRP.Scale(-1.0f)), rotation);
}

// Makes the direction of projection, from PRP to the window centre,
// parallel to z.
Matrix4 ProjectionShear(const CameraParameters& p) {
  const double dopX = (p.uMin + p.uMax) / 2.0 - p.PRP.x;
  const double dopY = (p.vMin + p.vMax) / 2.0 - p.PRP.y;
  const double dopZ = -p.PRP.z;
  Matrix4 shear;
  // With PRP at (0, 0, 30) and the window centre at (3, 0), dopX is 3 and dopZ -30, so m[8] is 0.1
  // and the direction's x becomes 3 - 0.1 * 30 = 0. A PRP in the window plane leaves the identity.
  if (dopZ != 0.0) {
    shear.m[8] = static_cast<float>(-dopX / dopZ);
    shear.m[9] = static_cast<float>(-dopY / dopZ);
  }
  return shear;
}

// The shear comes first because it leaves the window plane z = 0 unmoved. The window then maps to
// -1..1, the front plane to z = 0 and the back plane to -1. Neither window side may be zero, and
// front must differ from back.
Matrix4 ParallelMapping(const CameraParameters& p) {
  Matrix4 m;
  const Matrix4 translate(Translation(
      Vector3(-(p.uMin + p.uMax) / 2.0f, -(p.vMin + p.vMax) / 2.0f, -p.front)));
  Matrix4::Multiply(m, ProjectionShear(p), translate);
  return Matrix4::Multiply(m, m,
                           Scaling(2.0 / (p.uMax - p.uMin), 2.0 / (p.vMax - p.vMin),
                                   1.0 / (p.front - p.back)));
}

// Moves PRP to the origin and scales so that the back plane lies at z = -1. With PRP.z 30 and back
// -20, farZ is -50 and the z scale 1/50.
Matrix4 PerspectiveMapping(const CameraParameters& p) {
  const double prpZ = -p.PRP.z;
  const double farZ = prpZ + p.back;
  Matrix4 m;
  Matrix4::Multiply(m, Translation(p.PRP.Scale(-1.0f)), ProjectionShear(p));
  Matrix4::Multiply(m, m,
                    Scaling(2.0 * prpZ / ((p.uMax - p.uMin) * farZ),
                            2.0 * prpZ / ((p.vMax - p.vMin) * farZ), -1.0 / farZ));
  // The front plane's z after that scaling. Front 20 with the figures above gives -(-10) / (-50) =
  // -0.2.
  const double zMin = -(p.front - p.PRP.z) / (p.back - p.PRP.z);
  Matrix4 toParallel;
  toParallel.m[10] = static_cast<float>(1.0 / (1.0 + zMin));
  toParallel.m[14] = static_cast<float>(-zMin / (1.0 + zMin));
  // Makes w equal to -z, so the later division shrinks distant things. With zMin -0.2, z becomes
  // 1.25z + 0.25: the front plane gives 0 and the back plane -1, the same range as in the parallel
  // mapping.
  toParallel.m[11] = -1.0f;
  toParallel.m[15] = 0.0f;
  return Matrix4::Multiply(m, m, toParallel);
}

// A PRP above the window centre makes the shear vanish. Its height goes back to 30 too.
void CentreProjectionPoint(CameraParameters& p) {
  p.PRP = Vector3((p.uMin + p.uMax) / 2.0f, (p.vMin + p.vMax) / 2.0f, 30.0f);
}

}  // namespace

// The copies are taken after normalising, so Home and Reset have a usable view before the first
// fit.
Camera::Camera() {
  current_.VPN.Normalize();
  home_ = current_;
  undo_ = current_;
}

// The window is as wide and high as the box diagonal, so the box fits from any direction. A box of
// 3 x 4 x 12 has diagonal 13, hence a window of -6.5 to 6.5 and planes at 26 and -26. Save runs
// last here, after the new view is in place.
void Camera::FitModels(const Vector3& vup, const Vector3& vpn, const Bbox& extent) {
  current_.VPN = Normalized(vpn);
  current_.VUP = Normalized(vup);
  const float d = static_cast<float>(extent.DiagonalLength());
  current_.VRP = Vector3((extent.xmin + extent.xmax) / 2.0f, (extent.ymin + extent.ymax) / 2.0f,
                         (extent.zmin + extent.zmax) / 2.0f);
  current_.uMin = current_.vMin = -d / 2.0f;
  current_.uMax = current_.vMax = d / 2.0f;
  current_.PRP = Vector3(0.0f, 0.0f, 30.0f);
  current_.front = 2.0f * d;
  current_.back = -2.0f * d;
  current_.projection = kParallel;
  home_ = current_;
  Invalidate();
  Save();
}

void Camera::SetStandardView(int code, const Bbox& box) {
  // Save must precede Home, which overwrites current_. Starting from home makes the codes
  // independent of the view at the time.
  Save();
  Home();
  // A half-width of 0.55 diagonals leaves a margin of a tenth over the exact fit.
  const float d = 0.55f * static_cast<float>(box.DiagonalLength());
  SetWindow(-d, -d, d, d);
  CameraParameters& p = current_;
  const Vector3 up = p.VUP;
  const Vector3 normal = p.VPN;
  const Vector3 right = Normalized(up.Cross(normal));
  switch (code) {
    case kLeft:
      p.VPN = right.Scale(-1.0f);
      break;
    case kRight:
      p.VPN = right;
      break;
    case kTop:
      p.VPN = up;
      // VUP has to change as well, as it would otherwise be parallel to the new VPN.
      p.VUP = normal.Scale(-1.0f);
      break;
    case kBottom:
      p.VPN = up.Scale(-1.0f);
      p.VUP = normal;
      break;
    default:
      if (code >= kIsometric1 && code <= 13) {
        // Signs of the up, normal and right steps from VRP of the three
        // points whose plane's normal becomes the view-plane normal.
        static constexpr float kSigns[8][3] = {{1, 1, -1}, {1, 1, 1},   {1, -1, -1},
                                               {1, -1, 1}, {-1, 1, 1},  {-1, 1, -1},
                                               {-1, -1, -1}, {-1, -1, 1}};
        // The table has eight rows, so the accepted range of codes must not outgrow it. With up +y
        // and normal +z, the first row gives the points (0, 1, 0), (0, 0, 1) and (-1, 0, 0), and a
        // VPN along (-1, 1, 1). Other codes keep the home direction.
        const float* s = kSigns[code - kIsometric1];
        const Vector3 p1 = p.VRP.Add(up.Scale(s[0]));
        const Vector3 p2 = p.VRP.Add(normal.Scale(s[1]));
        const Vector3 p3 = p.VRP.Add(right.Scale(s[2]));
        p.VPN = Normalized(p1.Subtract(p2).Cross(p3.Subtract(p2)));
      }
      break;
  }
  Invalidate();
}

// dx and dy come in as fractions of the window diagonal and go back as signed world distances. In
// a 6 x 8 window, 0.1 becomes -1: the camera moves the opposite way, so the picture follows the
// hand.
void Camera::Pan(float& dx, float& dy) {
  Save();
  CameraParameters& p = current_;
  const float diagonal = std::hypot(p.uMax - p.uMin, p.vMax - p.vMin);
  dx = -dx * diagonal;
  dy = -dy * diagonal;
  const Vector3 across = Normalized(p.VUP.Cross(p.VPN));
  p.VRP = p.VRP.Add(across.Scale(dx));
  p.VRP = p.VRP.Add(p.VUP.Scale(dy));
  Invalidate();
}

// The turn about the true up axis acts first, then the one about the across axis. The caller's
// angles come back negated.
void Camera::Rotate(float& ax, float& ay, const Vector3& pivot) {
  Save();
  ax = -ax;
  ay = -ay;
  CameraParameters& p = current_;
  const Vector3 across = Normalized(p.VUP.Cross(p.VPN));
  const Vector3 trueUp = Normalized(p.VPN.Cross(across));
  Matrix4 turn;
  Matrix4::Multiply(turn, MakeLineRotation(pivot, trueUp, ay),
                    MakeLineRotation(pivot, across, ax));
  // The directions are turned as tips of arrows from VRP; subtracting the turned VRP removes the
  // shift that a distant pivot adds.
  Vector3 reference = p.VRP;
  Vector3 normalTip = p.VRP.Add(p.VPN);
  Vector3 upTip = p.VRP.Add(trueUp);
  reference.Transform(turn);
  normalTip.Transform(turn);
  upTip.Transform(turn);
  p.VRP = reference;
  p.VPN = Normalized(normalTip.Subtract(reference));
  p.VUP = Normalized(upTip.Subtract(reference));
  Invalidate();
}

// factor is a relative change: in parallel view 0.25 becomes 1.25 and a window 10 wide grows to
// 12.5, so things look smaller. In perspective 0.1 becomes 0.3 and PRP.z goes from 30 to 39. The
// caller gets the altered value back.
void Camera::Zoom(float& factor) {
  Save();
  if (current_.projection == kPerspective) {
    factor = 3.0f * factor;
    current_.PRP.z = (factor + 1.0f) * current_.PRP.z;
  } else {
    factor = factor + 1.0f;
    ScaleWindow(factor, factor);
    CentreProjectionPoint(current_);
  }
  Invalidate();
}

void Camera::SetWindowFromNdc(const Vector3& corner1, const Vector3& corner2) {
  Save();
  CameraParameters& p = current_;
  // Both sizes are read before the bounds move. A window 0..10 with corners at -0.5 and 0.5
  // becomes 2.5..7.5; corner1 must be the lower one.
  const float w = p.uMax - p.uMin;
  const float h = p.vMax - p.vMin;
  p.uMin += (corner1.x + 1.0f) * w / 2.0f;
  p.vMin += (corner1.y + 1.0f) * h / 2.0f;
  p.uMax -= (1.0f - corner2.x) * w / 2.0f;
  p.vMax -= (1.0f - corner2.y) * h / 2.0f;
  CentreProjectionPoint(p);
  Invalidate();
}

// undo_ stays as it is, so a second Reset in a row changes nothing more.
void Camera::Reset() {
  current_ = undo_;
  Invalidate();
}

void Camera::Home() {
  current_ = home_;
  Invalidate();
}

void Camera::ComputeMatrices() {
  // Code that changes current_ without calling Invalidate could be handed the old matrix here.
  if (valid_) return;
  const Matrix4 orientation = ViewOrientation(current_);
  const Matrix4 mapping = current_.projection == kPerspective ? PerspectiveMapping(current_)
                                                              : ParallelMapping(current_);
  Matrix4::Multiply(matrix_, orientation, mapping);
  valid_ = 1;
}

void Camera::GetViewMatrix(Matrix4& out) {
  ComputeMatrices();
  out = matrix_;
}

// PRP is held in view coordinates, so the inverse orientation takes it to the world. With VRP (1,
// 2, 3) and unturned axes, (0, 0, 30) becomes (1, 2, 33).
void Camera::GetEyePoint(Vector3& out) const {
  out = current_.PRP;
  out.Transform(ViewOrientation(current_).Invert());
}

void Camera::GetHeadlightDirection(Vector3& out, const Vector3& point) const {
  const Vector3 across = Normalized(current_.VUP.Cross(current_.VPN));
  const Vector3 trueUp = Normalized(current_.VPN.Cross(across));
  out = current_.VPN;
  // VPN points towards the viewer, so 160 degrees of turn leaves the light 20 degrees off the line
  // of sight into the scene.
  out.TransformDirection(MakeLineRotation(point, trueUp, -160.0f));
  out.Normalize();
}

void Camera::SetViewReferencePoint(const Vector3& p) {
  current_.VRP = p;
  Invalidate();
}

void Camera::SetViewPlaneNormal(const Vector3& n) {
  current_.VPN = n;
  Invalidate();
}

// Stored at its given length. Pan steps along VUP itself, so only a unit vector keeps its
// distances true.
void Camera::SetViewUp(const Vector3& up) {
  current_.VUP = up;
  Invalidate();
}

void Camera::SetProjectionReferencePoint(const Vector3& p) {
  current_.PRP = p;
  Invalidate();
}

void Camera::SetProjection(std::int32_t type) {
  // Any value other than kPerspective selects the parallel view.
  current_.projection = type == kPerspective ? kPerspective : kParallel;
  Invalidate();
}

// Leaves PRP alone, so a window off its centre gives an oblique view through ProjectionShear.
void Camera::SetWindow(float uMin, float vMin, float uMax, float vMax) {
  current_.uMin = uMin;
  current_.vMin = vMin;
  current_.uMax = uMax;
  current_.vMax = vMax;
  Invalidate();
}

// Positions along the view normal measured from VRP, with front the larger.
void Camera::SetClipPlanes(float front, float back) {
  current_.front = front;
  current_.back = back;
  Invalidate();
}

// Equal offsets shift the window; opposite ones resize it, as -1 and 1 widen it by 2.
void Camera::OffsetWindow(float du0, float dv0, float du1, float dv1) {
  SetWindow(current_.uMin + du0, current_.vMin + dv0, current_.uMax + du1, current_.vMax + dv1);
}

// Scales about the centre: 2..6 by 1.5 has centre 4 and half-width 2, giving 1..7. A factor of 1
// is skipped, so those bounds stay free of rounding.
void Camera::ScaleWindow(float sx, float sy) {
  CameraParameters& p = current_;
  if (sx != 1.0f) {
    const float centre = (p.uMin + p.uMax) / 2.0f;
    const float half = (p.uMax - p.uMin) / 2.0f;
    p.uMin = centre - half * sx;
    p.uMax = centre + half * sx;
  }
  if (sy != 1.0f) {
    const float centre = (p.vMin + p.vMax) / 2.0f;
    const float half = (p.vMax - p.vMin) / 2.0f;
    p.vMin = centre - half * sy;
    p.vMax = centre + half * sy;
  }
  Invalidate();
}

void Camera::MoveFrontPlane(float d) {
  current_.front += d;
  Invalidate();
}

// A relative step, like MoveFrontPlane; the planes must not meet, since both mappings divide by a
// term that vanishes when they do.
void Camera::MoveBackPlane(float d) {
  current_.back += d;
  Invalidate();
}
