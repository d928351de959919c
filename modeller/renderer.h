// Renderer: draws a list of models as wireframes, every edge a clipped
// screen line in its model's display colour: plain lines, lines darkened
// with depth, or lines that write their depth into the depth image. It also
// draws the X, Y, Z axis triad.
#pragma once

#include <cstdint>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/renderer_base.h"

class Model;
class ViewportBox;

// The screen matrix scaled for the rasterizers: x and y to 16.16, depth to
// the 0..192 shades or the 0..2^29 depth range.
void ScaleToSubpixel(Matrix4& m);
void ScaleDepthToShades(Matrix4& m);
void ScaleDepthToZBuffer(Matrix4& m);
// (x, y, z, 1) x m without the fourth column.
Vector3 TransformAffine(const Matrix4& m, const Vector3& p);

class Renderer : public RendererBase {
 public:
  static constexpr std::int32_t kDepthShades = 192;
  static constexpr std::int32_t kDepthRange = 536870912;

  Renderer() = default;

  void Render() override;
  void RenderWireframe();
  void RenderDepthCued();
  void RenderDepthWritten();
  // Axis lines from origin, red X, green Y and blue Z; nothing when length
  // is not above 0.
  void DrawAxes(const Vector3& origin, float length);

  void SetSmoothShading(std::uint8_t on) { smoothShading_ = on; }
  std::uint8_t GetSmoothShading() const { return smoothShading_; }
  void EnableSubpixelLines() { linePrecision_ = 1; }
  void DisableSubpixelLines() { linePrecision_ = 0; }
  std::uint8_t GetSubpixelLines() const { return linePrecision_; }
  // In 16.16 with line precision, and always for depth-cued lines.
  void SetLineClipBox(ViewportBox& box, std::uint8_t depthCued) const;
  void SetDepthClipBox(ViewportBox& box) const;

  // 1 draws every model; 0 only those drawn as edges (render type 0).
  std::uint8_t drawAllModels = 1;

 private:
  enum class Path { kPlain, kDepthCued, kDepthWritten };
  void RenderPath(Path path);
  void DrawModel(Model& model, const Matrix4& m, const ViewportBox& box, Path path);

  std::uint8_t smoothShading_ = 1;
  std::uint8_t linePrecision_ = 1;
};
