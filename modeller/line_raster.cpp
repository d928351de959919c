// The line rasterizers of the images: a 16.16 midpoint walk that starts at
// the pixel centre nearest the start point, and an integer Bresenham walk.
// Each line is set up once for its octant (major axis, directions, first
// error, error increments, step test) and walked with integer steps; the
// plot step stores the pixel and advances any interpolated colour or depth.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "modeller/frame_image.h"

namespace {

enum class StepWhen { kPositive, kNegative, kNotPositive, kNotNegative };

struct LineWalk {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t end = 0;  // last pixel of the major coordinate
  bool xMajor = true;
  std::int32_t majorStep = 1;
  std::int32_t minorStep = 1;
  std::int64_t error = 0;
  std::int64_t onStep = 0;
  std::int64_t otherwise = 0;
  StepWhen when = StepWhen::kPositive;

  std::int32_t Major() const { return xMajor ? x : y; }
  // Pixels along the major axis from the start to the end.
  std::int32_t Steps() const {
    return std::abs(static_cast<std::int32_t>(static_cast<std::uint16_t>(end)) -
                    static_cast<std::int32_t>(static_cast<std::uint16_t>(Major())));
  }
};

// The octants numbered 1..8: x-major with y rising, y-major with x rising,
// x-major with y falling, y-major with x rising, then the same with x
// falling. A horizontal line counts as rising, a diagonal as x-major.
int Octant(std::int64_t dx, std::int64_t dy) {
  if (std::llabs(dy) > std::llabs(dx)) {
    if (dy > 0) return dx >= 0 ? 2 : 6;
    return dx >= 0 ? 4 : 8;
  }
  if (dx >= 0) return dy >= 0 ? 1 : 3;
  return dy >= 0 ? 5 : 7;
}

void SetDirections(LineWalk& walk, int octant) {
  walk.xMajor = octant % 2 == 1;
  const bool xRising = octant <= 4;
  const bool yRising = octant == 1 || octant == 2 || octant == 5 || octant == 6;
  walk.majorStep = (walk.xMajor ? xRising : yRising) ? 1 : -1;
  walk.minorStep = (walk.xMajor ? yRising : xRising) ? 1 : -1;
}

// trunc((a / 65536) * b) in double precision.
std::int64_t Scaled(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(a) / 65536.0 * b));
}

LineWalk FixedPointWalk(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int64_t dx = std::int64_t(x1) - x0;
  const std::int64_t dy = std::int64_t(y1) - y0;
  LineWalk walk;
  walk.x = (x0 + 32768) >> 16;
  walk.y = (y0 + 32768) >> 16;
  const std::int64_t fx = x0 - std::int64_t(walk.x) * 65536;
  const std::int64_t fy = y0 - std::int64_t(walk.y) * 65536;
  const int octant = Octant(dx, dy);
  SetDirections(walk, octant);
  const std::int32_t rising = (walk.xMajor ? x1 : y1) >> 16;
  const std::int32_t falling = static_cast<std::int32_t>(
      (std::int64_t(walk.xMajor ? x1 : y1) + 65535) >> 16);
  walk.end = walk.majorStep > 0 ? rising : falling;
  switch (octant) {
    case 1:
      walk.error = Scaled(65536 - fx, dy) - Scaled(32768 - fy, dx);
      walk.when = StepWhen::kPositive, walk.onStep = dy - dx, walk.otherwise = dy;
      break;
    case 2:
      walk.error = Scaled(32768 - fx, dy) - Scaled(65536 - fy, dx);
      walk.when = StepWhen::kNegative, walk.onStep = dy - dx, walk.otherwise = -dx;
      break;
    case 3:
      walk.error = Scaled(65536 - fx, dy) + Scaled(fy + 32768, dx);
      walk.when = StepWhen::kNegative, walk.onStep = dy + dx, walk.otherwise = dy;
      break;
    case 4:
      walk.error = Scaled(32768 - fx, dy) + Scaled(fy + 65536, dx);
      walk.when = StepWhen::kPositive, walk.onStep = dx + dy, walk.otherwise = dx;
      break;
    case 5:
      walk.error = -(Scaled(fx + 65536, dy) + Scaled(32768 - fy, dx));
      walk.when = StepWhen::kNotPositive, walk.onStep = -(dy + dx), walk.otherwise = -dy;
      break;
    case 6:
      walk.error = -(Scaled(fx + 32768, dy) + Scaled(65536 - fy, dx));
      walk.when = StepWhen::kNotNegative, walk.onStep = -(dy + dx), walk.otherwise = -dx;
      break;
    case 7:
      walk.error = Scaled(fy + 32768, dx) - Scaled(fx + 65536, dy);
      walk.when = StepWhen::kNotNegative, walk.onStep = dx - dy, walk.otherwise = -dy;
      break;
    default:
      walk.error = Scaled(fy + 65536, dx) - Scaled(fx + 32768, dy);
      walk.when = StepWhen::kNotPositive, walk.onStep = dx - dy, walk.otherwise = dx;
      break;
  }
  return walk;
}

LineWalk IntegerWalk(std::uint16_t x0, std::uint16_t y0, std::uint16_t x1, std::uint16_t y1) {
  const std::int64_t dx = std::int64_t(x1) - x0;
  const std::int64_t dy = std::int64_t(y1) - y0;
  LineWalk walk;
  walk.x = x0;
  walk.y = y0;
  const int octant = Octant(dx, dy);
  SetDirections(walk, octant);
  walk.end = walk.xMajor ? x1 : y1;
  switch (octant) {
    case 1:
      walk.error = 2 * dy - dx;
      walk.when = StepWhen::kPositive, walk.onStep = 2 * (dy - dx), walk.otherwise = 2 * dy;
      break;
    case 2:
      walk.error = dy - 2 * dx;
      walk.when = StepWhen::kNegative, walk.onStep = 2 * (dy - dx), walk.otherwise = -2 * dx;
      break;
    case 3:
      walk.error = dx + 2 * dy;
      walk.when = StepWhen::kNegative, walk.onStep = 2 * (dx + dy), walk.otherwise = 2 * dy;
      break;
    case 4:
      walk.error = dy + 2 * dx;
      walk.when = StepWhen::kPositive, walk.onStep = 2 * (dy + dx), walk.otherwise = 2 * dx;
      break;
    case 5:
      walk.error = -(2 * dy + dx);
      walk.when = StepWhen::kNotPositive, walk.onStep = -2 * (dx + dy), walk.otherwise = -2 * dy;
      break;
    case 6:
      walk.error = -(dy + 2 * dx);
      walk.when = StepWhen::kNotNegative, walk.onStep = -2 * (dx + dy), walk.otherwise = -2 * dx;
      break;
    case 7:
      walk.error = dx - 2 * dy;
      walk.when = StepWhen::kNotNegative, walk.onStep = 2 * (dx - dy), walk.otherwise = -2 * dy;
      break;
    default:
      walk.error = 2 * dx - dy;
      walk.when = StepWhen::kNotPositive, walk.onStep = 2 * (dx - dy), walk.otherwise = 2 * dx;
      break;
  }
  return walk;
}

template <StepWhen kWhen>
bool Steps(std::int64_t error) {
  if constexpr (kWhen == StepWhen::kPositive) return error > 0;
  if constexpr (kWhen == StepWhen::kNegative) return error < 0;
  if constexpr (kWhen == StepWhen::kNotPositive) return error <= 0;
  return error >= 0;
}

template <StepWhen kWhen, class Plot>
void WalkWith(LineWalk walk, Plot& plot) {
  std::int32_t& major = walk.xMajor ? walk.x : walk.y;
  std::int32_t& minor = walk.xMajor ? walk.y : walk.x;
  const std::uint16_t end = static_cast<std::uint16_t>(walk.end);
  plot(walk.x, walk.y);
  while (walk.majorStep > 0 ? static_cast<std::uint16_t>(major) < end
                            : static_cast<std::uint16_t>(major) > end) {
    if (Steps<kWhen>(walk.error)) {
      minor += walk.minorStep;
      walk.error += walk.onStep;
    } else {
      walk.error += walk.otherwise;
    }
    major += walk.majorStep;
    plot(walk.x, walk.y);
  }
}

template <class Plot>
void Walk(const LineWalk& walk, Plot& plot) {
  switch (walk.when) {
    case StepWhen::kPositive:
      return WalkWith<StepWhen::kPositive>(walk, plot);
    case StepWhen::kNegative:
      return WalkWith<StepWhen::kNegative>(walk, plot);
    case StepWhen::kNotPositive:
      return WalkWith<StepWhen::kNotPositive>(walk, plot);
    case StepWhen::kNotNegative:
      return WalkWith<StepWhen::kNotNegative>(walk, plot);
  }
}

// A colour channel in 16.16 with its step per pixel; 255 widens to just
// below 256.0.
struct ChannelRamp {
  std::int64_t value;
  std::int64_t step;
  ChannelRamp(std::uint8_t from, std::uint8_t to, std::int32_t steps)
      : value(std::int64_t(from) * 65793),
        step(steps ? (std::int64_t(to) * 65793 - value) / steps : 0) {}
  std::uint8_t Next() {
    const auto channel = static_cast<std::uint8_t>(value >> 16);
    value += step;
    return channel;
  }
};

struct ColourRamp {
  ChannelRamp red, green, blue;
  ColourRamp(const Color& from, const Color& to, std::int32_t steps)
      : red(from.red, to.red, steps),
        green(from.green, to.green, steps),
        blue(from.blue, to.blue, steps) {}
  Color Next() {
    const std::uint8_t r = red.Next();
    const std::uint8_t g = green.Next();
    return Color{r, g, blue.Next(), 255};
  }
};

struct DepthRamp {
  std::int64_t value;
  std::int64_t step;
  DepthRamp(std::int32_t from, std::int32_t to, std::int32_t steps)
      : value(from), step(steps ? (std::int64_t(to) - from) / steps : 0) {}
  std::uint32_t Next() {
    const auto depth = static_cast<std::uint32_t>(value);
    value += step;
    return depth;
  }
};

}  // namespace

// The walks stay between the clipped end points; the containment test only
// keeps a caller that did not clip from writing outside the buffers.
void FrameImage::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                          const Color& colour) {
  auto plot = [&](std::int32_t x, std::int32_t y) {
    if (Contains(x, y)) PutPixel(x, y, colour);
  };
  Walk(FixedPointWalk(x0, y0, x1, y1), plot);
}

void FrameImage::DrawLineInt(std::uint16_t x0, std::uint16_t y0, std::uint16_t x1,
                             std::uint16_t y1, const Color& colour) {
  auto plot = [&](std::int32_t x, std::int32_t y) {
    if (Contains(x, y)) PutPixel(x, y, colour);
  };
  Walk(IntegerWalk(x0, y0, x1, y1), plot);
}

void FrameImage::DrawShadedLine(std::int32_t x0, std::int32_t y0, const Color& colour0,
                                std::int32_t x1, std::int32_t y1, const Color& colour1) {
  const LineWalk walk = FixedPointWalk(x0, y0, x1, y1);
  ColourRamp colour(colour0, colour1, walk.Steps());
  auto plot = [&](std::int32_t x, std::int32_t y) {
    const Color c = colour.Next();
    if (Contains(x, y)) PutPixel(x, y, c);
  };
  Walk(walk, plot);
}

void ZBufferImage::DrawDepthLine(std::int32_t x0, std::int32_t y0, std::int32_t z0,
                                 std::int32_t x1, std::int32_t y1, std::int32_t z1,
                                 const Color& colour) {
  const LineWalk walk = FixedPointWalk(x0, y0, x1, y1);
  DepthRamp depth(z0, z1, walk.Steps());
  auto plot = [&](std::int32_t x, std::int32_t y) {
    const std::uint32_t z = depth.Next();
    if (Contains(x, y)) PlotWithDepth(x, y, z, colour);
  };
  Walk(walk, plot);
}

void ZBufferImage::DrawShadedDepthLine(std::int32_t x0, std::int32_t y0, std::int32_t z0,
                                       const Color& colour0, std::int32_t x1, std::int32_t y1,
                                       std::int32_t z1, const Color& colour1) {
  const LineWalk walk = FixedPointWalk(x0, y0, x1, y1);
  ColourRamp colour(colour0, colour1, walk.Steps());
  DepthRamp depth(z0, z1, walk.Steps());
  auto plot = [&](std::int32_t x, std::int32_t y) {
    const Color c = colour.Next();
    const std::uint32_t z = depth.Next();
    if (Contains(x, y)) PlotWithDepth(x, y, z, c);
  };
  Walk(walk, plot);
}
