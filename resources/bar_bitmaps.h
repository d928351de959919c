// The tool bars' button images, drawn for this program as small vector
// drawings in each image's own pixel grid. A bar bitmap holds the images
// of one bar in button order; the platform paints them at their size.
#pragma once

#include <cstdint>
#include <vector>

// Colours are RGB with red in the low byte; kNoColor leaves a shape
// unfilled or unframed.
inline constexpr std::uint32_t kNoColor = 0xFF000000u;

enum class BarShapeKind : std::uint8_t {
  kRect,      // points: left, top, width, height
  kEllipse,   // points: left, top, width, height
  kPolygon,   // points: x, y pairs of a closed outline
  kPolyline,  // points: x, y pairs of an open line
};

struct BarShape {
  BarShapeKind kind;
  std::uint32_t fill;
  std::uint32_t line;
  std::vector<float> points;
};

struct BarImage {
  std::vector<BarShape> shapes;
};

struct BarBitmap {
  int imageWidth;
  int imageHeight;
  std::vector<BarImage> images;
};

// Bitmap resource ids.
inline constexpr int kSetupBarBitmap = 109;
inline constexpr int kSimulationBarBitmap = 113;
inline constexpr int kGraphicsPageBitmap = 138;
inline constexpr int kCameraBarBitmap = 173;

// The bar bitmap of a resource id, or null when there is none.
const BarBitmap* FindBarBitmap(int resourceId);
