/*
 * Turns world coordinates into pixels by joining the camera's view matrix to a device matrix made
 * from the viewport size. Changes to the camera or viewport clear valid_, and ComputeMatrices does
 * the work again when next called.
 */
#include "modeller/view_transform.h"

#include "modeller/camera.h"

void ViewTransform::SetCamera(Camera* camera) {
  camera_ = camera;
  Invalidate();
}

void ViewTransform::ScaleCameraWindowToAspect(float newAspect) {
  // Scaling by the ratio keeps any zoom already in the window: going from 640 x 640 to 800 x 600
  // at scale 1 takes the aspect from 1 to 0.75, so the v extent shrinks to 0.75 of itself.
  if (camera_ && aspect_ != 0.0f) camera_->ScaleWindow(1.0f, newAspect / aspect_);
  aspect_ = newAspect;
}

void ViewTransform::SetViewportSize(std::uint16_t width, std::uint16_t height) {
  // A side of 0 has no aspect: the viewport keeps its size.
  if (width == 0 || height == 0) return;
  width_ = width;
  height_ = height;
  ScaleCameraWindowToAspect(static_cast<float>(height_) * scale_ / static_cast<float>(width_));
  Invalidate();
}

void ViewTransform::SetScale(float scale, std::uint8_t adjustCamera) {
  if (!(scale > 0.0f)) return;
  scale_ = scale;
  if (adjustCamera) {
    ScaleCameraWindowToAspect(static_cast<float>(height_) * scale_ / static_cast<float>(width_));
  } else {
    // The aspect stays and the height gives way: width 640, aspect 1 and scale 2 give a height of
    // 320.
    height_ = static_cast<std::uint16_t>(static_cast<float>(width_) * aspect_ / scale_);
  }
  Invalidate();
}

void ViewTransform::ComputeMatrices() {
  // A camera moved since the last computation leaves these matrices stale.
  if (valid_ && (!camera_ || camera_->IsValid())) return;
  device_.SetIdentity();
  // Maps -1..1 onto 0..width: at 640 wide, -1 gives -320 + 320 = 0 and 1 gives 640.
  device_.m[0] = static_cast<float>(width_) / 2.0f;
  device_.m[5] = static_cast<float>(height_) / 2.0f;
  device_.m[10] = -1.0f;
  device_.m[12] = static_cast<float>(width_) / 2.0f;
  device_.m[13] = static_cast<float>(height_) / 2.0f;
  Matrix4 view;
  if (camera_) camera_->GetViewMatrix(view);
  Matrix4::Multiply(worldToScreen_, view, device_);
  valid_ = 1;
}

void ViewTransform::ZoomWindow(const Vector3& corner1, const Vector3& corner2) {
  if (!camera_) return;
  // The setters just mark the matrices stale, so device_ must be brought up to date before it is
  // inverted.
  ComputeMatrices();
  const Matrix4 toNdc = device_.Invert();
  Vector3 low = corner1;
  Vector3 high = corner2;
  low.Transform(toNdc);
  high.Transform(toNdc);
  camera_->SetWindowFromNdc(low, high);
  Invalidate();
}

void ViewTransform::Reset() {
  camera_ = nullptr;
  width_ = height_ = 640;
  scale_ = 1.0f;
  aspect_ = 1.0f;
  worldToScreen_.SetIdentity();
  device_.SetIdentity();
  valid_ = 0;
}
