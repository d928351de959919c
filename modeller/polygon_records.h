// The records of the polygon fill: edge records that step down the rows of
// one polygon side in 16.16 fixed point, polygon records that fill one span
// of a row between two of their edges with a depth test, and the row buffer
// of colour and depth they fill into.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modeller/color.h"

class FrameImage;
class PolygonRecord;

// One row of an image: colours and depths.
class RowBuffer {
 public:
  explicit RowBuffer(std::uint16_t width = 0) { Resize(width); }

  void Resize(std::uint16_t width);
  std::uint16_t GetWidth() const { return width_; }
  void FillColours(const Color& colour);
  void FillDepths(std::uint32_t depth);
  Color* Colours() { return colours_.data(); }
  std::uint32_t* Depths() { return depths_.data(); }

 private:
  std::uint16_t width_ = 0;
  std::vector<Color> colours_;
  std::vector<std::uint32_t> depths_;
};

// A screen vertex: x and y in 16.16, z a depth, and its colour.
struct ScreenVertex {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  Color colour;
};

class EdgeRecord {
 public:
  virtual ~EdgeRecord() = default;
  // Moves to the next row: the first step to the centre of the top row.
  virtual void Step();
  // Sets the edge up from its top end t to its bottom end u; false when it
  // covers no row.
  virtual bool Setup(const ScreenVertex& t, const ScreenVertex& u);

  std::int32_t x = 0;
  std::int32_t z = 0;
  std::int32_t dx = 0;
  std::int32_t dz = 0;
  std::int32_t topFraction = 0;
  std::int32_t bottomFraction = 0;
  std::int16_t rows = 0;
  std::int32_t topRow = 0;
  PolygonRecord* polygon = nullptr;
};

// Carries a colour (x 128) down the side as well.
class ShadedEdgeRecord : public EdgeRecord {
 public:
  void Step() override;
  bool Setup(const ScreenVertex& t, const ScreenVertex& u) override;

  std::uint16_t red = 0, green = 0, blue = 0;
  std::int16_t dRed = 0, dGreen = 0, dBlue = 0;
};

class PolygonRecord {
 public:
  virtual ~PolygonRecord() = default;
  // Fills the pixels of row between left and right where the polygon is
  // nearer than what the row holds.
  virtual void FillSpan(RowBuffer& row, const EdgeRecord& left, const EdgeRecord& right) const = 0;
  virtual std::unique_ptr<EdgeRecord> MakeEdge() const = 0;

  // The edges crossing the current row, and how many are still to be drawn.
  std::vector<EdgeRecord*> edges;
  std::int16_t edgeCount = 0;
  bool active = false;
  // Every edge made for the polygon.
  std::vector<std::unique_ptr<EdgeRecord>> ownedEdges;
};

class FlatPolygon : public PolygonRecord {
 public:
  explicit FlatPolygon(const Color& colour) : colour(colour) {}
  void FillSpan(RowBuffer& row, const EdgeRecord& left, const EdgeRecord& right) const override;
  std::unique_ptr<EdgeRecord> MakeEdge() const override { return std::make_unique<EdgeRecord>(); }

  Color colour;
};

class GouraudPolygon : public PolygonRecord {
 public:
  void FillSpan(RowBuffer& row, const EdgeRecord& left, const EdgeRecord& right) const override;
  std::unique_ptr<EdgeRecord> MakeEdge() const override {
    return std::make_unique<ShadedEdgeRecord>();
  }
};
