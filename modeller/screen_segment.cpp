/*
 * Turns projected end points into integer segments, clips them against a three-dimensional box and
 * hands what remains to the image's line drawing. The calls go in the order Set, Clip and Draw,
 * with DepthCue between the last two for shaded segments. Clip records its verdict in visible,
 * which the later steps obey.
 */
#include "modeller/screen_segment.h"

#include <cmath>

#include "modeller/frame_image.h"

namespace {

// Truncation is toward the starting value: halfway from 10 to 15 gives 12, but from 15 to 10 gives
// 13.
std::int32_t Along(std::int32_t from, std::int32_t to, double t) {
  return from + static_cast<std::int32_t>(std::trunc((static_cast<double>(to) - from) * t));
}

// Cohen-Sutherland in three dimensions. Moves end points onto the box until
// both lie inside (false) or the segment is found outside (true).
template <class Point>
bool ClipToBox(Point& a, Point& b, const ViewportBox& box, bool whitenMoved) {
  std::int32_t bounds[6];
  box.Get(bounds);
  int codeA = box.Outcode(a.x, a.y, a.z);
  int codeB = box.Outcode(b.x, b.y, b.z);
  // Each pass puts one end on a boundary plane; six planes bound the passes.
  for (int pass = 0; pass < 12; ++pass) {
    if ((codeA | codeB) == 0) return false;
    // A shared bit puts both ends beyond the same plane, so no part can be inside.
    if (codeA & codeB) return true;
    const bool moveA = codeA != 0;
    const int code = moveA ? codeA : codeB;
    Point& moved = moveA ? a : b;
    int bit = 0;
    while (!(code & (1 << bit))) ++bit;
    // Even bits are lower limits and odd bits upper ones: bit 0 picks bounds[0], xmin, and bit 5
    // picks bounds[5], zmax.
    const std::int32_t plane = bounds[bit % 2 == 0 ? bit / 2 : 3 + bit / 2];
    Point clipped = moved;
    const int axis = bit / 2;
    const std::int32_t a0[3] = {a.x, a.y, a.z};
    const std::int32_t b0[3] = {b.x, b.y, b.z};
    // The divisor is not 0: the ends share no bit, so only one is beyond this plane and their
    // coordinates on the axis differ.
    const double t = (static_cast<double>(plane) - a0[axis]) / (double(b0[axis]) - a0[axis]);
    // The clipped axis takes the plane's value itself, so rounding cannot leave the end outside
    // it.
    clipped.x = axis == 0 ? plane : Along(a.x, b.x, t);
    clipped.y = axis == 1 ? plane : Along(a.y, b.y, t);
    clipped.z = axis == 2 ? plane : Along(a.z, b.z, t);
    moved = clipped;
    if constexpr (requires { moved.colour; }) {
      if (whitenMoved) moved.colour = Color{};
    }
    (moveA ? codeA : codeB) = box.Outcode(moved.x, moved.y, moved.z);
  }
  return true;
}

Color Darkened(const Color& colour, std::int32_t z) {
  // The factor is 256 - z for z from 0 to 255. Depth 0 keeps the colour exactly; depth 192 gives
  // 64, so a red of 200 becomes 50.
  const unsigned f = static_cast<std::uint8_t>(255 - z) + 1u;
  return Color{static_cast<std::uint8_t>(colour.red * f / 256),
               static_cast<std::uint8_t>(colour.green * f / 256),
               static_cast<std::uint8_t>(colour.blue * f / 256),
               static_cast<std::uint8_t>(colour.alpha * f / 256)};
}

}  // namespace

void ViewportBox::Set(std::int32_t xmin, std::int32_t ymin, std::int32_t zmin, std::int32_t xmax,
                      std::int32_t ymax, std::int32_t zmax) {
  bounds_[0] = xmin;
  bounds_[1] = ymin;
  bounds_[2] = zmin;
  bounds_[3] = xmax;
  bounds_[4] = ymax;
  bounds_[5] = zmax;
}

void ViewportBox::SetXY(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax,
                        std::int32_t ymax) {
  // The depth range 0 to -1 is empty, so Outcode sets a depth bit for every point; z = 0 gives 32.
  Set(xmin, ymin, 0, xmax, ymax, -1);
}

void ViewportBox::Get(std::int32_t bounds[6]) const {
  for (int i = 0; i < 6; ++i) bounds[i] = bounds_[i];
}

void ViewportBox::GetXY(std::int32_t bounds[4]) const {
  bounds[0] = bounds_[0];
  bounds[1] = bounds_[1];
  bounds[2] = bounds_[3];
  bounds[3] = bounds_[4];
}

// The limits themselves count as inside. ClipToBox derives the plane from the bit's position, so
// the bit order must match the order of bounds_.
int ViewportBox::Outcode(std::int32_t x, std::int32_t y, std::int32_t z) const {
  int code = 0;
  if (x < bounds_[0]) {
    code |= 1;
  } else if (x > bounds_[3]) {
    code |= 2;
  }
  if (y < bounds_[1]) {
    code |= 4;
  } else if (y > bounds_[4]) {
    code |= 8;
  }
  if (z < bounds_[2]) {
    code |= 16;
  } else if (z > bounds_[5]) {
    code |= 32;
  }
  return code;
}

void ScreenPoint::Set(const Vector3& projected) {
  // Points beyond the 32-bit range are pinned to it, far outside any box.
  auto truncated = [](float v) {
    // Written as a negated test so that NaN also lands here; converting such values directly would
    // be undefined.
    if (!(v > -2147483520.0f)) return std::int32_t(-2147483647 - 1);
    if (v >= 2147483520.0f) return std::int32_t(2147483647);
    return static_cast<std::int32_t>(v);
  };
  x = truncated(projected.x);
  y = truncated(projected.y);
  z = truncated(projected.z);
}

void ScreenSegment::Set(const Vector3& a, const Vector3& b) {
  p0.Set(a);
  p1.Set(b);
  visible = 1;
}

int ScreenSegment::Clip(const ViewportBox& box) {
  const bool rejected = ClipToBox(p0, p1, box, false);
  visible = rejected ? 0 : 1;
  return rejected ? 1 : 0;
}

void ScreenSegment::Draw(FrameImage& image, const Color& colour, std::uint8_t precise) const {
  if (!visible) return;
  if (precise) {
    image.DrawLine(p0.x, p0.y, p1.x, p1.y, colour);
  } else {
    // These are whole pixels. Clipping to a box that starts at 0 must come first, as -1 would turn
    // into 65535.
    image.DrawLineInt(static_cast<std::uint16_t>(p0.x), static_cast<std::uint16_t>(p0.y),
                      static_cast<std::uint16_t>(p1.x), static_cast<std::uint16_t>(p1.y), colour);
  }
}

void ScreenSegment::DrawWithDepth(ZBufferImage& image, const Color& colour) const {
  if (visible) image.DrawDepthLine(p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, colour);
}

void ShadedSegment::Set(const Vector3& a, const Vector3& b) {
  p0.Set(a);
  p1.Set(b);
}

int ShadedSegment::Clip(const ViewportBox& box) {
  const bool rejected = ClipToBox(p0, p1, box, true);
  visible = rejected ? 0 : 1;
  return rejected ? 1 : 0;
}

void ShadedSegment::DepthCue(const Color& colour) {
  if (!visible) return;
  // Needs depths already clipped to at most 255: 256 would wrap round to full brightness.
  p0.colour = Darkened(colour, p0.z);
  p1.colour = Darkened(colour, p1.z);
}

void ShadedSegment::Draw(FrameImage& image) const {
  if (visible) image.DrawShadedLine(p0.x, p0.y, p0.colour, p1.x, p1.y, p1.colour);
}
