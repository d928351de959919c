// The X, Y, Z axis triad of the machine view.
#include "modeller/display_bit_depth.h"
#include "modeller/frame_image.h"
#include "modeller/renderer.h"
#include "modeller/screen_segment.h"
#include "modeller/view_transform.h"

namespace {

// Red, green and blue; in 8-bit mode the palette entries past the
// highlight, green and blue ramps.
Color AxisColour(int axis) {
  static constexpr std::uint8_t kRampBases[3] = {48, 112, 144};
  if (DisplayBitDepth() == 8) return Color{static_cast<std::uint8_t>(kRampBases[axis] + 15)};
  Color colour{0, 0, 0, 255};
  (axis == 0 ? colour.red : axis == 1 ? colour.green : colour.blue) = 255;
  return colour;
}

}  // namespace

void Renderer::DrawAxes(const Vector3& origin, float length) {
  if (!(length > 0.0f) || !viewTransform_) return;
  if (depthBuffering_ ? !depthImage_ : !image_) return;
  viewTransform_->ComputeMatrices();
  Matrix4 m;
  viewTransform_->GetMatrix(m);
  // Depth-written lines are always 16.16; whole-pixel lines need a box in
  // whole pixels, or their coordinates would wrap when narrowed to 16 bits.
  const bool subpixel = linePrecision_ || depthBuffering_;
  if (subpixel) ScaleToSubpixel(m);
  ScaleDepthToZBuffer(m);
  ViewportBox box;
  SetDepthClipBox(box);
  if (!subpixel) {
    box.Set(0, 0, 0, viewTransform_->GetWidth() - 1, viewTransform_->GetHeight() - 1,
            kDepthRange);
  }
  const Vector3 start = TransformAffine(m, origin);
  const Vector3 ends[3] = {origin.Add(Vector3(length, 0, 0)), origin.Add(Vector3(0, length, 0)),
                           origin.Add(Vector3(0, 0, length))};
  for (int axis = 0; axis < 3; ++axis) {
    ScreenSegment segment;
    segment.Set(start, TransformAffine(m, ends[axis]));
    segment.Clip(box);
    if (depthBuffering_) {
      segment.DrawWithDepth(*depthImage_, AxisColour(axis));
    } else {
      segment.Draw(*image_, AxisColour(axis), subpixel);
    }
  }
}
