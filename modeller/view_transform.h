// ViewTransform: a camera joined to a viewport of a pixel size. It keeps the
// camera window in the viewport's proportions and composes the camera's
// viewing matrix with the mapping of the canonical volume onto pixels (y
// upwards, depth 0 at the front plane and 1 at the back plane).
#pragma once

#include <cstdint>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

class Camera;

class ViewTransform {
 public:
  ViewTransform() { Reset(); }

  void SetCamera(Camera* camera);
  Camera* GetCamera() const { return camera_; }
  // The camera window's v extent follows the viewport's aspect. A side of
  // 0 is ignored.
  void SetViewportSize(std::uint16_t width, std::uint16_t height);
  // With adjustCamera the camera window follows the new aspect; otherwise
  // the viewport height follows the scale. A scale not above 0 is ignored.
  void SetScale(float scale, std::uint8_t adjustCamera);
  std::uint16_t GetWidth() const { return width_; }
  std::uint16_t GetHeight() const { return height_; }
  float GetScale() const { return scale_; }
  float GetAspect() const { return aspect_; }

  void Invalidate() { valid_ = 0; }
  void ComputeMatrices();
  // Call ComputeMatrices first.
  void GetMatrix(Matrix4& out) const { out = worldToScreen_; }
  void GetDeviceMatrix(Matrix4& out) const { out = device_; }
  // Narrows the camera window to the part between two viewport points
  // (pixels, y up), the lower-left corner first.
  void ZoomWindow(const Vector3& corner1, const Vector3& corner2);
  void Reset();

 private:
  void ScaleCameraWindowToAspect(float newAspect);

  Camera* camera_ = nullptr;
  std::uint16_t width_ = 640;
  std::uint16_t height_ = 640;
  float scale_ = 1.0f;
  float aspect_ = 1.0f;
  Matrix4 worldToScreen_;
  Matrix4 device_;
  std::uint8_t valid_ = 0;
};
