// Camera: the viewing parameters of a rendered view (view reference point,
// view-plane normal, view-up vector, projection reference point, a window on
// the view plane, front and back clipping planes, parallel or perspective
// projection) and the viewing matrix that maps world points into the
// canonical view volume -1 <= x, y <= 1, -1 <= z <= 0. It also carries the
// interactive operations of the machine view, each of which keeps the
// parameters before it for a one-step undo.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/bbox.h"

struct CameraParameters {
  Vector3 VRP{0.0f, 0.0f, 0.0f};
  Vector3 VPN{1.0f, 1.0f, 1.0f};  // normalised by the camera's constructor
  Vector3 VUP{0.0f, 1.0f, 0.0f};
  Vector3 PRP{0.0f, 0.0f, 30.0f};
  float uMin = -30.0f;
  float vMin = -30.0f;
  float uMax = 30.0f;
  float vMax = 30.0f;
  float front = 30.0f;
  float back = -30.0f;
  std::int32_t projection = 0;
};

class Camera {
 public:
  enum Projection : std::int32_t { kParallel = 0, kPerspective = 1 };
  enum StandardView : int {
    kFront = 0,
    kBack = 1,
    kLeft = 2,
    kRight = 3,
    kTop = 4,
    kBottom = 5,
    kIsometric1 = 6,
  };

  Camera();

  // Looks along -vpn with vup upwards at the centre of extent, the window
  // and the clipping planes sized from its diagonal; becomes the home view.
  void FitModels(const Vector3& vup, const Vector3& vpn, const Bbox& extent);
  // Home orientation turned by code (kFront .. 13), window fitted to box.
  void SetStandardView(int code, const Bbox& box);
  // dx, dy: fractions of the viewport; given back as world distances.
  void Pan(float& dx, float& dy);
  // Angles in degrees about the camera's vertical and horizontal axes
  // through pivot; given back negated.
  void Rotate(float& ax, float& ay, const Vector3& pivot);
  // Parallel: the window grows by 1 + factor; perspective: the projection
  // point moves out by 1 + 3 factor. factor is given back as applied.
  void Zoom(float& factor);
  // The window becomes the part between two corners given in normalised
  // device coordinates (-1..1).
  void SetWindowFromNdc(const Vector3& corner1, const Vector3& corner2);

  void Save() { undo_ = current_; }
  void Reset();
  void Home();

  void ComputeMatrices();
  void GetViewMatrix(Matrix4& out);
  void GetEyePoint(Vector3& out) const;
  // A unit direction from beside the eye into the scene, turned about the
  // vertical line through point.
  void GetHeadlightDirection(Vector3& out, const Vector3& point) const;

  void SetViewReferencePoint(const Vector3& p);
  void SetViewPlaneNormal(const Vector3& n);
  void SetViewUp(const Vector3& up);
  void SetProjectionReferencePoint(const Vector3& p);
  void SetProjection(std::int32_t type);
  void SetWindow(float uMin, float vMin, float uMax, float vMax);
  void SetClipPlanes(float front, float back);
  void OffsetWindow(float du0, float dv0, float du1, float dv1);
  // Scales the window about its centre on each axis whose factor is not 1.
  void ScaleWindow(float sx, float sy);
  void MoveFrontPlane(float d);
  void MoveBackPlane(float d);
  float GetFrontPlane() const { return current_.front; }
  float GetBackPlane() const { return current_.back; }
  const CameraParameters& GetParameters() const { return current_; }
  bool IsValid() const { return valid_ != 0; }
  void Invalidate() { valid_ = 0; }

  // Reads a camera file; on success it becomes the home view. 1 when read,
  // -1 when the file cannot be opened, -2 when it is not a whole camera
  // file (the camera is left as it was).
  std::int16_t ReadFile(const std::string& path);
  // Writes the parameters to "camera.dmp"; -1 when it cannot be made.
  std::int16_t Dump() const;

 private:
  CameraParameters current_;
  CameraParameters home_;
  CameraParameters undo_;
  Matrix4 matrix_;
  std::uint8_t valid_ = 0;
};
