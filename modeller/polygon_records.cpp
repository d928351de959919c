/*
 * Steps polygon sides down the screen row by row and fills the pixels between two of them into a
 * row of colours and depths. Coordinates are 16.16 with pixel centres at one half. Setup prepares
 * an edge, each Step moves it one row on, and FillSpan interpolates between a left and a right
 * edge at their current positions. A pixel is written only where its depth is smaller than the
 * stored one.
 */
#include "modeller/polygon_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// trunc(step x fraction / 65536): the part of a step for a part of a row.
std::int32_t PartStep(std::int32_t step, std::int32_t fraction) {
  // The product can exceed 32 bits, hence the double.
  return static_cast<std::int32_t>(std::trunc(double(step) * fraction / 65536.0));
}

// trunc(difference / dy x 65536): a per-row step in 16.16, held to 32 bits
// for sides that cross a row within a fraction of it.
std::int32_t RowStep(double difference, double dy) {
  const double step = std::trunc(difference / dy * 65536.0);
  return static_cast<std::int32_t>(std::clamp(step, -2147483648.0, 2147483647.0));
}

// The pixels whose centres lie between two 16.16 edges, clamped to the row.
bool SpanPixels(const EdgeRecord& left, const EdgeRecord& right, std::uint16_t width,
                std::int32_t& first, std::int32_t& last) {
  if (right.x <= 0x8000) return false;
  // Edges at 1.25 and 3.75 give pixels 1 to 3, whose centres are 1.5, 2.5 and 3.5.
  first = std::max((left.x + 0x7FFF) >> 16, 0);
  last = std::min((right.x - 0x8000) >> 16, width - 1);
  return last >= first;
}

// The depth at the centre of pixel first and its step per pixel.
void SpanDepth(const EdgeRecord& left, const EdgeRecord& right, std::int32_t first,
               std::int64_t& z, std::int64_t& dz) {
  const double width = double(right.x) - left.x;
  dz = width > 0.0 ? RowStep(double(right.z) - left.z, width) : 0;
  // Moves from the edge to the first pixel's centre: an edge at 1.25 and pixel 1 give a quarter
  // pixel. When the span is cut at the left border, this covers the whole hidden part.
  z = left.z + PartStep(static_cast<std::int32_t>(dz),
                        static_cast<std::int32_t>((std::int64_t(first) << 16) - left.x + 0x8000));
}

// a + b held to 32 bits.
std::int32_t Advanced(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, INT32_MIN, INT32_MAX));
}

}  // namespace

void RowBuffer::Resize(std::uint16_t width) {
  width_ = width;
  colours_.assign(width, Color{});
  // No depth from 0 upwards passes the test against 0, so FillDepths must run before anything can
  // be drawn.
  depths_.assign(width, 0);
}

void RowBuffer::FillColours(const Color& colour) {
  std::fill(colours_.begin(), colours_.end(), colour);
}

void RowBuffer::FillDepths(std::uint32_t depth) { std::fill(depths_.begin(), depths_.end(), depth); }

bool EdgeRecord::Setup(const ScreenVertex& t, const ScreenVertex& u) {
  // Takes the rows whose centres lie below the top and not below the bottom: y from 2.25 to 5.75
  // gives rows 2 to 5. Sides that meet at a corner round it alike, so no row is taken twice or
  // missed.
  topRow = (t.y + 0x8000) >> 16;
  const std::int32_t bottomRow = (u.y + 0x8000) >> 16;
  // Rejects sides that pass no row centre, and those whose row count would not fit in 16 bits.
  if (bottomRow - topRow <= 0 || bottomRow - topRow > 32767) return false;
  rows = static_cast<std::int16_t>(bottomRow - topRow);
  const double dy = double(u.y) - t.y;
  // Starts at the corner itself, not at a row centre; the first Step covers that gap.
  x = t.x;
  z = t.z;
  dx = RowStep(double(u.x) - t.x, dy);
  dz = RowStep(double(u.z) - t.z, dy);
  // Distance from the corner to the first row's centre, 0.25 in the example above. It is above 0
  // and at most one row, so 0 is free to mean that the first step is done.
  topFraction = static_cast<std::int32_t>((std::int64_t(topRow) << 16) - t.y + 0x8000);
  bottomFraction = static_cast<std::int32_t>(u.y - (std::int64_t(bottomRow) << 16) + 0x8000);
  return true;
}

void EdgeRecord::Step() {
  x = Advanced(x, topFraction ? PartStep(dx, topFraction) : dx);
  z = Advanced(z, topFraction ? PartStep(dz, topFraction) : dz);
  topFraction = 0;
  --rows;
}

bool ShadedEdgeRecord::Setup(const ScreenVertex& t, const ScreenVertex& u) {
  if (!EdgeRecord::Setup(t, u)) return false;
  const double dy = double(u.y) - t.y;
  // Colours carry 7 fraction bits: 255 becomes 32640, which fits in 16 bits. A rise of 100 over
  // four rows gives a step of 3200, or 25 levels per row.
  red = static_cast<std::uint16_t>(t.colour.red * 128);
  green = static_cast<std::uint16_t>(t.colour.green * 128);
  blue = static_cast<std::uint16_t>(t.colour.blue * 128);
  // A side shorter than a row could ask for more than 16 bits.
  auto step = [dy](int from, int to) {
    const double perRow = std::trunc((to - from) * 128.0 / dy * 65536.0);
    return static_cast<std::int16_t>(std::clamp(perRow, -32768.0, 32767.0));
  };
  dRed = step(t.colour.red, u.colour.red);
  dGreen = step(t.colour.green, u.colour.green);
  dBlue = step(t.colour.blue, u.colour.blue);
  return true;
}

void ShadedEdgeRecord::Step() {
  // Read before EdgeRecord::Step clears it; otherwise the colours would take a full first step
  // while x and z take a partial one.
  const std::int32_t fraction = topFraction;
  auto advance = [fraction](std::uint16_t& channel, std::int16_t step) {
    channel = static_cast<std::uint16_t>(channel + (fraction ? PartStep(step, fraction) : step));
  };
  advance(red, dRed);
  advance(green, dGreen);
  advance(blue, dBlue);
  EdgeRecord::Step();
}

void FlatPolygon::FillSpan(RowBuffer& row, const EdgeRecord& left,
                           const EdgeRecord& right) const {
  std::int32_t first, last;
  if (!SpanPixels(left, right, row.GetWidth(), first, last)) return;
  std::int64_t z, dz;
  SpanDepth(left, right, first, z, dz);
  Color* colours = row.Colours();
  std::uint32_t* depths = row.Depths();
  for (std::int32_t p = first; p <= last; ++p, z += dz) {
    // At equal depth the pixel drawn earlier stays.
    if (z < std::int64_t(depths[p])) {
      depths[p] = static_cast<std::uint32_t>(z);
      colours[p] = colour;
    }
  }
}

void GouraudPolygon::FillSpan(RowBuffer& row, const EdgeRecord& leftEdge,
                              const EdgeRecord& rightEdge) const {
  std::int32_t first, last;
  if (!SpanPixels(leftEdge, rightEdge, row.GetWidth(), first, last)) return;
  std::int64_t z, dz;
  SpanDepth(leftEdge, rightEdge, first, z, dz);
  // The casts are unchecked, so both edges must have been made as shaded edges.
  const auto& left = static_cast<const ShadedEdgeRecord&>(leftEdge);
  const auto& right = static_cast<const ShadedEdgeRecord&>(rightEdge);
  const double width = double(right.x) - left.x;
  const std::int32_t offset =
      static_cast<std::int32_t>((std::int64_t(first) << 16) - left.x + 0x8000);
  struct Channel {
    std::int64_t value, step;
  };
  auto channel = [&](std::uint16_t from, std::uint16_t to) {
    const std::int32_t step = RowStep(double(to) - from, width);
    return Channel{from + PartStep(step, offset), step};
  };
  Channel r = channel(left.red, right.red);
  Channel g = channel(left.green, right.green);
  Channel b = channel(left.blue, right.blue);
  Color* colours = row.Colours();
  std::uint32_t* depths = row.Depths();
  auto byte = [](std::int64_t v) {
    // Drops the 7 fraction bits and holds values that interpolation carried past either end.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v >> 7, 0, 255));
  };
  for (std::int32_t p = first; p <= last; ++p) {
    if (z < std::int64_t(depths[p])) {
      depths[p] = static_cast<std::uint32_t>(z);
      colours[p] = Color{byte(r.value), byte(g.value), byte(b.value), 255};
    }
    // Depth and colour advance on hidden pixels too, or the later ones would get the wrong values.
    z += dz;
    r.value += r.step;
    g.value += g.step;
    b.value += b.step;
  }
}
