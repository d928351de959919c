#include "resources/bar_bitmaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kDarkGrey = Rgb(128, 128, 128);
constexpr std::uint32_t kLightGrey = Rgb(192, 192, 192);
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kYellow = Rgb(255, 255, 0);
constexpr std::uint32_t kRed = Rgb(210, 0, 0);
constexpr std::uint32_t kGreen = Rgb(0, 160, 0);
constexpr std::uint32_t kBlue = Rgb(0, 0, 210);
constexpr std::uint32_t kNavy = Rgb(0, 0, 128);
constexpr std::uint32_t kSteel = Rgb(80, 120, 220);
constexpr std::uint32_t kSteelLight = Rgb(170, 200, 255);
constexpr std::uint32_t kSteelDark = Rgb(40, 70, 160);
constexpr std::uint32_t kPale = Rgb(220, 235, 255);

BarShape Rect(float x, float y, float w, float h, std::uint32_t fill, std::uint32_t line = kBlack) {
  return {BarShapeKind::kRect, fill, line, {x, y, w, h}};
}
BarShape Ellipse(float x, float y, float w, float h, std::uint32_t fill, std::uint32_t line = kBlack) {
  return {BarShapeKind::kEllipse, fill, line, {x, y, w, h}};
}
BarShape Polygon(std::vector<float> points, std::uint32_t fill, std::uint32_t line = kBlack) {
  return {BarShapeKind::kPolygon, fill, line, std::move(points)};
}
BarShape Line(std::vector<float> points, std::uint32_t line = kBlack) {
  return {BarShapeKind::kPolyline, kNoColor, line, std::move(points)};
}

// A shaded block seen from the front, above and right; the common base of
// the mode and section images.
std::vector<BarShape> SolidBlock() {
  return {Polygon({2, 5, 10, 5, 10, 13, 2, 13}, kSteel), Polygon({2, 5, 6, 1, 14, 1, 10, 5}, kSteelLight),
          Polygon({10, 5, 14, 1, 14, 9, 10, 13}, kSteelDark)};
}

std::vector<BarShape> Magnifier() {
  return {Polygon({9, 9, 10, 8, 15, 13, 14, 14}, kBlack), Ellipse(1, 1, 10, 10, kPale)};
}

// An end mill: shank above the fluted part.
std::vector<BarShape> EndMill(std::uint32_t shank, std::uint32_t flutes, std::uint32_t line) {
  return {Rect(6, 0, 4, 6, shank, line), Rect(5, 6, 6, 8, flutes, line)};
}

template <class... Parts>
BarImage Image(Parts... parts) {
  BarImage image;
  (image.shapes.insert(image.shapes.end(), parts.begin(), parts.end()), ...);
  return image;
}

using Shapes = std::vector<BarShape>;

BarBitmap SimulationBarBitmap() {
  return {16,
          15,
          {
              // Setup mode: a wire-frame block.
              Image(Shapes{Rect(6, 1, 9, 9, kNoColor, kDarkGrey), Line({2, 5, 6, 1}), Line({10, 5, 14, 1}),
                           Line({10, 13, 14, 9}), Line({2, 13, 6, 9}, kDarkGrey), Rect(2, 5, 9, 9, kNoColor)}),
              // Simulate mode: the shaded block.
              Image(SolidBlock()),
              // Turbo: a flash.
              Image(Shapes{Polygon({9, 0, 3, 8, 7, 8, 5, 14, 12, 5, 8, 5, 11, 0}, kYellow)}),
              // Start, Stop, Record.
              Image(Shapes{Polygon({4, 1, 12, 7, 4, 13}, kGreen)}),
              Image(Shapes{Rect(3, 3, 10, 10, kRed)}),
              Image(Shapes{Ellipse(3, 2, 10, 10, kRed), Ellipse(5, 4, 3, 3, Rgb(255, 150, 150), kNoColor)}),
              // Rotate solid: a small block with an arrow around it.
              Image(Shapes{Polygon({5, 6, 10, 6, 10, 11, 5, 11}, kSteel), Polygon({5, 6, 7, 4, 12, 4, 10, 6}, kSteelLight),
                           Polygon({10, 6, 12, 4, 12, 9, 10, 11}, kSteelDark),
                           Line({1, 8, 2, 11, 5, 13, 10, 13, 13, 11}, kBlue), Polygon({11, 9, 15, 8, 14, 12}, kBlue, kBlue)}),
              // Move light source: a bulb.
              Image(Shapes{Ellipse(4, 0, 8, 9, kYellow), Rect(6, 9, 4, 4, kLightGrey), Line({7, 13, 8, 13})}),
              // Reset: a turning arrow.
              Image(Shapes{Line({12, 4, 10, 2, 6, 2, 3, 5, 3, 9, 6, 12, 10, 12, 12, 10}, kBlue),
                           Polygon({9, 5, 14, 5, 14, 0}, kBlue, kBlue)}),
              // Flip solid: a shape and its mirror image.
              Image(Shapes{Line({8, 0, 8, 14}, kDarkGrey), Polygon({6, 2, 6, 12, 1, 12}, kSteel),
                           Polygon({10, 2, 10, 12, 15, 12}, kPale)}),
              // Translucency: two squares, the nearer one seen through.
              Image(Shapes{Rect(1, 1, 9, 9, kSteel), Rect(6, 5, 9, 9, kPale), Rect(6, 5, 4, 5, kSteelLight, kNoColor),
                           Rect(1, 1, 9, 9, kNoColor)}),
              // Measure: a ruler.
              Image(Shapes{Rect(0, 4, 16, 7, kYellow), Line({3, 4, 3, 6}), Line({6, 4, 6, 7}), Line({9, 4, 9, 6}),
                           Line({12, 4, 12, 7})}),
              // Section: the block cut by a plane.
              Image(SolidBlock(), Shapes{Line({6, 5, 6, 13}, kRed), Line({6, 5, 10, 1}, kRed)}),
              // Compare: part and design overlapping.
              Image(Shapes{Rect(1, 4, 9, 10, kGreen), Rect(6, 1, 9, 10, kRed), Rect(6, 4, 4, 7, kYellow, kNoColor)}),
              // Remove chips: a block with chips flying off.
              Image(Shapes{Rect(1, 9, 14, 5, kLightGrey), Polygon({2, 3, 5, 2, 6, 5}, kDarkGrey),
                           Polygon({8, 6, 11, 4, 11, 7}, kDarkGrey), Polygon({12, 1, 15, 2, 13, 4}, kDarkGrey)}),
              // Wireframe, flat and smooth shaded display of a ball.
              Image(Shapes{Ellipse(1, 1, 14, 13, kNoColor), Ellipse(5, 1, 6, 13, kNoColor), Line({1, 7, 14, 7})}),
              Image(Shapes{Polygon({8, 1, 4, 2, 2, 4, 1, 7, 2, 10, 4, 12, 8, 13}, Rgb(150, 150, 225)),
                           Polygon({8, 1, 12, 2, 14, 4, 15, 7, 14, 10, 12, 12, 8, 13}, Rgb(70, 70, 170))}),
              Image(Shapes{Ellipse(1, 1, 14, 13, Rgb(60, 60, 150)), Ellipse(2, 2, 10, 9, Rgb(110, 110, 200), kNoColor),
                           Ellipse(3, 3, 6, 5, Rgb(170, 170, 235), kNoColor), Ellipse(4, 4, 3, 2, kWhite, kNoColor)}),
          }};
}

BarBitmap SetupBarBitmap() {
  return {16,
          15,
          {
              // Open program file: a folder.
              Image(Shapes{Polygon({1, 3, 6, 3, 7, 4, 14, 4, 14, 13, 1, 13}, Rgb(200, 160, 0)),
                           Polygon({1, 13, 3, 7, 15, 7, 14, 13}, Rgb(255, 220, 60))}),
              // Context help: the pointer with a question mark.
              Image(Shapes{Polygon({1, 1, 1, 11, 4, 8, 6, 12, 8, 11, 6, 7, 10, 7}, kWhite),
                           Line({10, 3, 11, 1, 13, 1, 14, 2, 14, 4, 12, 6, 12, 8}, kBlue), Rect(12, 10, 2, 2, kBlue, kNoColor)}),
              // Control panel: sliders on a panel.
              Image(Shapes{Rect(1, 1, 14, 13, kLightGrey), Line({4, 3, 4, 11}), Line({8, 3, 8, 11}), Line({12, 3, 12, 11}),
                           Rect(3, 5, 3, 2, kBlue, kNoColor), Rect(7, 8, 3, 2, kBlue, kNoColor),
                           Rect(11, 4, 3, 2, kBlue, kNoColor)}),
              // Select mode: the pointer.
              Image(Shapes{Polygon({4, 1, 4, 13, 7, 10, 9, 14, 11, 13, 9, 9, 13, 9}, kWhite)}),
              // Orient mode: arrows four ways.
              Image(Shapes{Line({7, 1, 7, 13}), Line({1, 7, 13, 7}), Polygon({7, 0, 4, 3, 10, 3}, kBlack),
                           Polygon({7, 14, 4, 11, 10, 11}, kBlack), Polygon({0, 7, 3, 4, 3, 10}, kBlack),
                           Polygon({14, 7, 11, 4, 11, 10}, kBlack)}),
              // Zoom mode, Zoom Up, Zoom Down: the magnifier.
              Image(Magnifier()),
              Image(Magnifier(), Shapes{Line({3, 6, 9, 6}), Line({6, 3, 6, 9})}),
              Image(Magnifier(), Shapes{Line({3, 6, 9, 6})}),
              // Center: cross hairs.
              Image(Shapes{Rect(1, 1, 13, 13, kWhite), Ellipse(4, 4, 7, 7, kNoColor, kRed), Line({7, 2, 7, 12}, kRed),
                           Line({2, 7, 12, 7}, kRed)}),
              // Fit: a part inside the corners of the window.
              Image(Shapes{Rect(4, 4, 8, 7, kSteel), Line({1, 4, 1, 1, 4, 1}), Line({11, 1, 14, 1, 14, 4}),
                           Line({1, 10, 1, 13, 4, 13}), Line({11, 13, 14, 13, 14, 10})}),
              // New graphics view: a window with a plus.
              Image(Shapes{Rect(1, 2, 13, 12, kWhite), Rect(1, 2, 13, 3, kNavy), Line({9, 10, 14, 10}, kGreen),
                           Line({11, 8, 11, 13}, kGreen)}),
              // Show/hide axes.
              Image(Shapes{Line({5, 10, 15, 10}, kRed), Line({5, 10, 11, 4}, kGreen), Line({5, 10, 5, 0}, kBlue)}),
              // Camera palette: a camera.
              Image(Shapes{Rect(3, 2, 4, 3, kDarkGrey), Rect(1, 4, 14, 9, kDarkGrey), Ellipse(5, 5, 6, 6, kBlack),
                           Ellipse(7, 7, 2, 2, kWhite, kNoColor)}),
              // Horizontal machine: the spindle points sideways at the part.
              Image(Shapes{Rect(0, 3, 5, 7, kLightGrey), Rect(5, 5, 5, 3, kDarkGrey), Rect(10, 2, 5, 10, kSteel),
                           Rect(0, 12, 16, 3, kDarkGrey)}),
              // Show/hide tool.
              Image(EndMill(kLightGrey, kDarkGrey, kBlack), Shapes{Line({6, 8, 10, 7}, kWhite), Line({6, 11, 10, 10}, kWhite)}),
              // Tool display: wire frame, solid, continuous.
              Image(EndMill(kNoColor, kNoColor, kBlack), Shapes{Line({6, 8, 10, 7}), Line({6, 11, 10, 10})}),
              Image(EndMill(kLightGrey, kSteel, kBlack)),
              Image(Shapes{Rect(0, 5, 5, 9, kWhite, kLightGrey), Rect(4, 4, 5, 9, kLightGrey, kDarkGrey),
                           Rect(9, 3, 5, 9, kSteel)}),
              // Vertical machine: the spindle comes down on the part.
              Image(Shapes{Rect(4, 0, 7, 5, kLightGrey), Rect(6, 5, 3, 4, kDarkGrey), Rect(3, 9, 9, 3, kSteel),
                           Rect(0, 12, 16, 3, kDarkGrey)}),
          }};
}

// A cube turned about the vertical, then tilted about the horizontal
// (degrees, as the standard views turn the part), with a small extra tilt
// for the views straight on a face so that the neighbouring faces show as
// slivers.
using Point3 = std::array<double, 3>;

Point3 Turn(Point3 p, double degrees, int axis) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const int u = axis == 0 ? 1 : axis == 1 ? 2 : 0;
  const int v = axis == 0 ? 2 : axis == 1 ? 0 : 1;
  const double pu = p[static_cast<std::size_t>(u)];
  const double pv = p[static_cast<std::size_t>(v)];
  p[static_cast<std::size_t>(u)] = pu * c - pv * s;
  p[static_cast<std::size_t>(v)] = pu * s + pv * c;
  return p;
}

BarImage CubeImage(double turnX, double turnY, bool straight, int width, int height) {
  struct Face {
    Point3 normal;
    std::array<int, 4> corners;
    std::uint32_t colour;
  };
  // Corner i has x, y, z = bits 0, 1, 2 of i (0 is -1, 1 is +1); y is up.
  static const Face kFaces[] = {
      {{1, 0, 0}, {1, 3, 7, 5}, Rgb(220, 110, 90)},   {{-1, 0, 0}, {0, 4, 6, 2}, Rgb(110, 190, 110)},
      {{0, 1, 0}, {2, 6, 7, 3}, Rgb(240, 220, 120)},  {{0, -1, 0}, {0, 1, 5, 4}, Rgb(150, 150, 150)},
      {{0, 0, 1}, {4, 5, 7, 6}, Rgb(90, 130, 220)},   {{0, 0, -1}, {0, 2, 3, 1}, Rgb(170, 120, 200)},
  };
  const auto view = [&](Point3 p) {
    p = Turn(Turn(p, turnY, 1), turnX, 0);
    if (straight) p = Turn(Turn(p, 15, 0), -20, 1);
    return p;
  };
  const double scale = std::min(width, height) * 0.27;
  struct Drawn {
    double depth;
    BarShape shape;
  };
  std::vector<Drawn> drawn;
  for (const Face& face : kFaces) {
    if (view(face.normal)[2] <= 1e-6) continue;
    std::vector<float> points;
    double depth = 0;
    for (const int corner : face.corners) {
      const Point3 p = view({corner & 1 ? 1.0 : -1.0, corner & 2 ? 1.0 : -1.0, corner & 4 ? 1.0 : -1.0});
      points.push_back(static_cast<float>(width / 2.0 + p[0] * scale));
      points.push_back(static_cast<float>(height / 2.0 - p[1] * scale));
      depth += p[2];
    }
    drawn.push_back({depth, Polygon(std::move(points), face.colour)});
  }
  std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
  BarImage image;
  for (Drawn& d : drawn) image.shapes.push_back(std::move(d.shape));
  return image;
}

BarBitmap CameraBarBitmap() {
  // Button order: Isometric 1, Top, Isometric 2, Left, Front, Right,
  // Isometric 3, Bottom, Isometric 4.
  struct Turns {
    double x, y;
    bool straight;
  };
  constexpr Turns kViews[] = {{35.3, -35.3, false}, {90, 0, true},   {35.3, 35.3, false},
                              {0, 90, true},        {0, 0, true},    {0, -90, true},
                              {35.3, -225, false},  {-90, 0, true},  {35.3, 225, false}};
  BarBitmap bitmap{32, 30, {}};
  for (const Turns& t : kViews) bitmap.images.push_back(CubeImage(t.x, t.y, t.straight, 32, 30));
  return bitmap;
}

BarBitmap GraphicsPageBitmap() { return {48, 48, {CubeImage(35.3, -35.3, false, 48, 48)}}; }

}  // namespace

const BarBitmap* FindBarBitmap(int resourceId) {
  static const std::pair<int, BarBitmap> kBitmaps[] = {{kSetupBarBitmap, SetupBarBitmap()},
                                                       {kSimulationBarBitmap, SimulationBarBitmap()},
                                                       {kGraphicsPageBitmap, GraphicsPageBitmap()},
                                                       {kCameraBarBitmap, CameraBarBitmap()}};
  for (const auto& [id, bitmap] : kBitmaps)
    if (id == resourceId) return &bitmap;
  return nullptr;
}
