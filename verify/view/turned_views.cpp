/*
 * Paints a tilted view line by line, projecting the segments of one grid line onto one output
 * line. NcDrawTurnedView calls RenderRowsRotX for an image column or RenderRowsRotY for an image
 * row; both go through RenderLine, which walks the cells and has PaintCell project their segments
 * into a TurnedLine. The first paint on a pixel wins, so the order in which cells are visited
 * decides what hides what. Pixels stay cell codes until the line is complete and become colours
 * when it is stored.
 */
#include "verify/view/turned_views.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <new>
#include <vector>

#include "engine/dexblock.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"
#include "verify/view/section_clip.h"

namespace {

constexpr float kHalfTurn = 180.0f;

// A run of painted pixels that nothing behind it may paint over, with the
// cell index that painted each end.
struct CoveredSpan {
  // Both ends are inclusive. In a line's list the spans are sorted and at least one unpainted
  // pixel lies between neighbours, because Paint joins spans that touch.
  int first, last;
  int firstIndex, lastIndex;
};

// One output line being painted: the codes of its pixels and the spans
// already covered.
class TurnedLine {
 public:
  // The step is the one RenderLine scans with: index i - step is the cell visited just before i,
  // which is how Paint recognises a surface that carries on.
  TurnedLine(int length, bool facing, int step)
      : codes_(length, NcBackgroundCode()), facing_(facing), step_(step) {}

  // Paints a segment's projection start..end (clipped to the line) as cell
  // index i sees it.
  void Paint(int start, int end, std::uint16_t startCode, std::uint16_t endCode, std::uint16_t nearCode,
             std::uint16_t farCode, int i) {
    // Pixels already covered keep their codes; a segment adds to the gaps around and between the
    // spans it meets. With step 1 and a span 10..14 painted by index 5, index 6 painting 8..12
    // puts its start code on 8 and the code of pixel 10 on 9, and the span becomes 8..14.
    const int length = static_cast<int>(codes_.size());
    if (end < 0 || start >= length) return;
    if (start < 0) start = 0;
    if (end > length - 1) end = length - 1;
    // Finds the first span that overlaps the segment or touches it; a span ending at 9 already
    // counts for a start of 10.
    std::size_t f = 0;
    while (f < spans_.size() && spans_[f].last + 1 < start) ++f;
    if (f == spans_.size() || spans_[f].first - 1 > end) {
      PaintFree(start, end, startCode, endCode, facing_ ? nearCode : farCode);
      spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(f), CoveredSpan{start, end, i, i});
      return;
    }
    CoveredSpan& span = spans_[f];
    if (start < span.first) {
      // The gap takes the edge pixel's code when the previous cell painted that edge, as one
      // sloping surface; otherwise it is a side wall and takes the flank code. The edge must be
      // read before span.first moves.
      Fill(start + 1, span.first - 1, span.firstIndex == i - step_ ? codes_[span.first] : FlankCode());
      codes_[start] = startCode;
      span.first = start;
      span.firstIndex = i;
    } else if (start == span.first) {
      // Nothing new is painted, but the edge now belongs to this cell, so the next cell still
      // finds it continued.
      span.firstIndex = i;
    }
    // A long segment can bridge several spans; they are merged one at a time, and the last edge
    // and its index come from the span swallowed.
    while (f + 1 < spans_.size() && spans_[f + 1].first - 1 <= end) {
      const CoveredSpan next = spans_[f + 1];
      const bool continued = span.lastIndex == i - step_ && next.firstIndex == i - step_;
      Fill(span.last + 1, next.first - 1, continued ? codes_[span.last] : FlankCode());
      span.last = next.last;
      span.lastIndex = next.lastIndex;
      spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(f + 1));
    }
    if (end > span.last) {
      Fill(span.last + 1, end - 1, span.lastIndex == i - step_ ? codes_[span.last] : FlankCode());
      codes_[end] = endCode;
      span.last = end;
      span.lastIndex = i;
    } else if (end == span.last) {
      span.lastIndex = i;
    }
  }

  const std::vector<std::uint16_t>& Codes() const { return codes_; }

 private:
  static std::uint16_t FlankCode() { return DexCode(0, kDexClassStock); }

  void PaintFree(int start, int end, std::uint16_t startCode, std::uint16_t endCode,
                 std::uint16_t singleCode) {
    // When both ends fall on one pixel, the caller's choice applies: the near code if the view
    // faces the front, else the far code.
    if (start == end) {
      codes_[start] = singleCode;
      return;
    }
    Fill(start + 1, end - 1, FlankCode());
    codes_[start] = startCode;
    codes_[end] = endCode;
  }

  void Fill(int from, int to, std::uint16_t code) {
    for (int k = from; k <= to; ++k) codes_[k] = code;
  }

  std::vector<std::uint16_t> codes_;
  std::vector<CoveredSpan> spans_;
  bool facing_;
  int step_;
};

bool GridSized(const ViewGraphicsContext* window) {
  return window->cells.size() == static_cast<std::size_t>(window->gridWidth) * window->gridHeight;
}

// Fixed values of one output line: depthFactor converts depth to pixels along the line, and
// scanDown must agree with its sign so that PaintCell passes the lower pixel as the start.
struct LineSetup {
  int length;
  float middle;
  float depthFactor;
  bool scanDown;
  bool halfTurn;
  bool section;
};

// Paints the segments of cell index i that show: all of them front to
// back, or, seen from behind at exactly half a turn, only the last one
// (sectioned: the first one the plane leaves).
void PaintCell(TurnedLine& line, const LineSetup& setup, int column, int row, int i,
               const Dexblock* chain, float along) {
  // The chain must not be null, since the walk to its last segment reads next at once; RenderLine
  // skips empty cells.
  const Dexblock* segment = chain;
  if (setup.halfTurn && !setup.section)
    while (segment->next != nullptr) segment = segment->next;
  for (; segment != nullptr; segment = segment->next) {
    // Clipping writes to this copy, so the grid's own segment keeps its depths and codes.
    Dexblock shown = *segment;
    if (setup.section && !SectionClipChain(column, row, segment, &shown.nearDepth, &shown.farDepth,
                                           &shown.nearCode, &shown.farCode))
      continue;
    const int nearPixel = static_cast<int>(shown.nearDepth * setup.depthFactor + along);
    const int farPixel = static_cast<int>(shown.farDepth * setup.depthFactor + along);
    if (setup.scanDown)
      line.Paint(nearPixel, farPixel, shown.nearCode, shown.farCode, shown.nearCode, shown.farCode, i);
    else
      line.Paint(farPixel, nearPixel, shown.farCode, shown.nearCode, shown.nearCode, shown.farCode, i);
    if (setup.halfTurn) return;
  }
}

// Renders one output line from the cells of one grid line; cellOf gives
// the chain of cell index i and its column and row.
template <typename CellOf>
std::vector<std::uint16_t> RenderLine(const LineSetup& setup, float angle, float cosAngle, CellOf cellOf) {
  const float halfPi = std::numbers::pi_v<float> * 0.5f;
  const int step = setup.scanDown ? -1 : 1;
  // Facing means less than a quarter turn either way; at exactly 90 degrees or beyond, single
  // pixels show the far side.
  TurnedLine line(setup.length, -halfPi < angle && angle < halfPi, step);
  for (int i = setup.scanDown ? setup.length - 1 : 0; i >= 0 && i < setup.length; i += step) {
    int column = 0, row = 0;
    const Dexblock* chain = cellOf(i, &column, &row);
    if (chain == nullptr) continue;
    // Positions shrink towards the middle by the cosine: with middle 100 and cosine 0.5, index 150
    // lands at 125 before its depth is added.
    const float along = (static_cast<float>(i) - setup.middle) * cosAngle + setup.middle;
    PaintCell(line, setup, column, row, i, chain, along);
  }
  return line.Codes();
}

}  // namespace

void RenderRowsRotX(const ViewGraphicsContext* window, int column, std::uint8_t* line, float angle,
                    float cosAngle, float sinAngle) {
  const int height = window->gridHeight, bytes = NcPixelBytes();
  // The background goes in first, so a column outside the grid or a grid of the wrong size still
  // leaves a valid line.
  for (int k = 0; k < height; ++k) StorePixelColor(line + k * bytes, NcBackgroundCode(), 0);
  if (column < 0 || column >= window->gridWidth || !GridSized(window)) return;
  const LineSetup setup{height, static_cast<float>(height) * 0.5f, -sinAngle, angle > 0,
                        window->tiltX == kHalfTurn, (window->viewFlags & kViewSection) != 0};
  const std::vector<std::uint16_t> codes =
      RenderLine(setup, angle, cosAngle, [&](int i, int* c, int* r) -> const Dexblock* {
        *c = column, *r = i;
        return GridCell(window, column, i);
      });
  // Stored in reverse; NcDrawTurnedView reverses again when it copies the column, so codes[k] ends
  // in image row k.
  for (int k = 0; k < height; ++k) StorePixelColor(line + (height - 1 - k) * bytes, codes[k], 0);
}

void RenderRowsRotY(const ViewGraphicsContext* window, int row, std::uint8_t* line, float angle,
                    float cosAngle, float sinAngle) {
  const int width = window->gridWidth, bytes = NcPixelBytes();
  for (int k = 0; k < width; ++k) StorePixelColor(line + k * bytes, NcBackgroundCode(), 0);
  if (row < 0 || row >= window->gridHeight || !GridSized(window)) return;
  const LineSetup setup{width, static_cast<float>(width / 2), sinAngle, angle < 0,
                        window->tiltY == kHalfTurn, (window->viewFlags & kViewSection) != 0};
  const std::vector<std::uint16_t> codes =
      RenderLine(setup, angle, cosAngle, [&](int i, int* c, int* r) -> const Dexblock* {
        *c = i, *r = row;
        return GridCell(window, i, row);
      });
  for (int k = 0; k < width; ++k) StorePixelColor(line + k * bytes, codes[k], 0);
}

bool NcDrawTurnedView(ViewGraphicsContext* window) {
  const bool aboutX = (window->viewFlags & kViewTiltedX) != 0;
  const float degrees = aboutX ? window->tiltX : window->tiltY;
  const float angle = degrees * std::numbers::pi_v<float> / kHalfTurn;
  // The sine of pi in float is not quite zero, so it is forced to zero at 180 degrees; depth then
  // has no effect and a segment's two ends share one pixel.
  const float cosAngle = std::cos(angle), sinAngle = degrees == kHalfTurn ? 0.0f : std::sin(angle);
  const int width = window->gridWidth, height = window->gridHeight, bytes = NcPixelBytes();
  const std::size_t stride = RowStride(width, bytes * 8);
  std::vector<std::uint8_t> image, line;
  try {
    image.resize(stride * height);
    // One buffer serves both directions, hence the larger of the two sizes.
    line.resize(static_cast<std::size_t>(std::max(width, height)) * bytes);
  } catch (const std::bad_alloc&) {
    ShowStatusText(NcText(IDS_OUT_OF_MEMORY));
    BeepIfEnabled();
    return false;
  }
  if (aboutX) {
    // The line runs down the image column from its top row.
    for (int column = 0; column < width; ++column) {
      RenderRowsRotX(window, column, line.data(), angle, cosAngle, sinAngle);
      for (int k = 0; k < height; ++k)
        std::copy_n(line.data() + k * bytes, bytes, image.data() + (height - 1 - k) * stride + column * bytes);
    }
  } else {
    for (int row = 0; row < height; ++row) {
      RenderRowsRotY(window, row, line.data(), angle, cosAngle, sinAngle);
      std::copy_n(line.data(), static_cast<std::size_t>(width) * bytes, image.data() + row * stride);
    }
  }
  // The block is written through the current context, so the window is made current for the copy
  // and the former one is put back.
  ViewGraphicsContext* current = CurrentGraphicsContext;
  CurrentGraphicsContext = window;
  CopyPixelBlock(image.data(), width, height, 0, height - 1);
  CurrentGraphicsContext = current;
  return true;
}
