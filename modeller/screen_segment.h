// Screen segments: a model edge carried from projection to the image. The
// end points are integer screen coordinates (16.16 or whole pixels, by the
// render path) truncated from the projected points; a segment is clipped
// against a ViewportBox before it is drawn.
#pragma once

#include <cstdint>

#include "foundation/vector3.h"
#include "modeller/color.h"

class FrameImage;
class ZBufferImage;

// Inclusive bounds xmin, ymin, zmin, xmax, ymax, zmax.
class ViewportBox {
 public:
  ViewportBox() = default;
  ViewportBox(std::int32_t xmin, std::int32_t ymin, std::int32_t zmin, std::int32_t xmax,
              std::int32_t ymax, std::int32_t zmax) {
    Set(xmin, ymin, zmin, xmax, ymax, zmax);
  }
  ViewportBox(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax) {
    SetXY(xmin, ymin, xmax, ymax);
  }

  void Set(std::int32_t xmin, std::int32_t ymin, std::int32_t zmin, std::int32_t xmax,
           std::int32_t ymax, std::int32_t zmax);
  // zmin becomes 0 and zmax -1.
  void SetXY(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax);
  void Get(std::int32_t bounds[6]) const;
  void GetXY(std::int32_t bounds[4]) const;
  // Bit 1 x < xmin, else 2 x > xmax; 4 y < ymin, else 8 y > ymax; 16 z <
  // zmin, else 32 z > zmax.
  int Outcode(std::int32_t x, std::int32_t y, std::int32_t z) const;

 private:
  std::int32_t bounds_[6] = {0, 0, 0, 640 * 65536, 480 * 65536, -1};
};

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  void Set(const Vector3& projected);
};

struct ShadedScreenPoint : ScreenPoint {
  Color colour;
};

class ScreenSegment {
 public:
  void Set(const Vector3& p0, const Vector3& p1);
  // 1 when nothing remains (the segment becomes invisible), else 0.
  int Clip(const ViewportBox& box);
  // precise: 16.16 coordinates; otherwise whole pixels.
  void Draw(FrameImage& image, const Color& colour, std::uint8_t precise) const;
  void DrawWithDepth(ZBufferImage& image, const Color& colour) const;

  ScreenPoint p0;
  ScreenPoint p1;
  std::uint8_t visible = 0;
};

class ShadedSegment {
 public:
  // Visibility comes from Clip.
  void Set(const Vector3& p0, const Vector3& p1);
  // A clipped end point turns white.
  int Clip(const ViewportBox& box);
  // Darkens colour by each end's depth (0 nearest .. 192 a quarter).
  void DepthCue(const Color& colour);
  // Always 16.16 coordinates.
  void Draw(FrameImage& image) const;

  ShadedScreenPoint p0;
  ShadedScreenPoint p1;
  std::uint8_t visible = 0;
};
