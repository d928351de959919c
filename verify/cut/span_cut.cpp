#include "verify/cut/span_cut.h"

#include <algorithm>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"

namespace {

constexpr float kThinLimit = 0.0001f;
constexpr float kFarAway = 1e30f;

// What one cell shows while the pass runs: the code and its depth.
struct CellDisplay {
  std::uint16_t code;
  float depth;
};

// The cut of one span of one cell, with the colours of its new faces.
struct SpanCut {
  float nearDepth;  // RN, the swept solid's front crossing
  float farDepth;   // RF, its back crossing
  int frontShade;   // shade levels of the crossings
  int backShade;
  int toolShade;    // the front crossing's level for the tool image
  int kind;         // tool part kind of the front crossing
  std::uint16_t toolCode;
};

int ShadeLevel(float shade, float scale, int top) {
  return std::clamp(static_cast<int>(shade * scale), 0, top);
}

bool IsFixtureMaterial(const Dexblock* segment, std::uint16_t classMask, std::uint16_t fixtureBits) {
  return DexIsFixture(*segment) || (segment->nearCode & classMask) == fixtureBits;
}

class SpanCutter {
 public:
  explicit SpanCutter(NcSweepPass& pass)
      : pass_(pass),
        map_(CurrentColorMap),
        fixtureBits_(static_cast<std::uint16_t>(kDexClassFixture << map_.slotShift)),
        toolDrawn_(pass.window->toolDrawn != 0),
        motionBits_(pass.motionNumber << kDexTagMotionShift) {}

  // Removes the span from the cell; false when a split found no node.
  bool Cut(Dexblock** cell, const SpanCut& span, CellDisplay& display) {
    Dexblock* predecessor = nullptr;
    for (Dexblock* s = *cell; s != nullptr;) {
      const float nd = s->nearDepth, nf = s->farDepth;
      if (nd - kThinLimit < span.farDepth) {
        Behind(s, span, display);
        return true;
      }
      const bool fixture = IsFixtureMaterial(s, map_.slotMask, fixtureBits_);
      const int newClass = fixture || span.kind != kNcSolidCutting || pass_.rapid
                               ? kNcErrorCutClass
                               : map_.cutColorSlot;
      if (nd <= span.nearDepth) {
        if (nf >= span.farDepth) {  // the whole segment lies in the span
          Dexblock* next = s->next;
          (predecessor != nullptr ? predecessor->next : *cell) = next;
          nc_fdex(s, false);
          ShowTool(span, display);
          RaiseFlags(span, fixture);
          s = next;
          continue;
        }
        // The span removes the segment's front part.
        s->nearDepth = span.farDepth;
        s->nearCode = DexCode(span.backShade, newClass);
        s->nearTag = (s->nearTag & kDexTagFlagMask) | motionBits_;
        if (toolDrawn_)
          ShowTool(span, display);
        else
          ShowSegment(s, nd, display);
        RaiseFlags(span, fixture);
        return true;
      }
      if (nf < span.farDepth) return Split(s, span, newClass, fixture, display);
      ShowSegment(s, nd, display);
      if (nf + kThinLimit < span.nearDepth) {  // the span removes its back part
        s->farDepth = span.nearDepth;
        s->farCode = DexCode(span.frontShade, newClass);
        s->farTag = (s->farTag & kDexTagFlagMask) | motionBits_;
        RaiseFlags(span, fixture);
      }
      predecessor = s;
      s = s->next;
    }
    return true;
  }

  // The tool image where the cell is empty, or where the tool image pass
  // leaves the material alone: the tool shows where it is nearest.
  void ShowToolOnly(const SpanCut& span, CellDisplay& display) const {
    if (toolDrawn_ && span.nearDepth > display.depth) {
      display.code = span.toolCode;
      display.depth = span.nearDepth;
    }
  }

 private:
  // The span lies inside the segment: the segment splits in two.
  bool Split(Dexblock* s, const SpanCut& span, int newClass, bool fixture, CellDisplay& display) {
    Dexblock* back = nc_adex();
    if (back == nullptr) return false;
    back->next = s->next;
    back->nearDepth = span.farDepth;
    back->nearCode = DexCode(span.backShade, newClass);
    back->nearTag = (s->nearTag & kDexTagFixture) | kDexTagBuilt | motionBits_;
    back->farDepth = s->farDepth;
    back->farCode = s->farCode;
    back->farTag = s->farTag & ~kDexTagFlagMask;
    s->next = back;
    s->farDepth = span.nearDepth;
    s->farCode = DexCode(span.frontShade, newClass);
    s->farTag = (s->farTag & kDexTagFlagMask) | motionBits_;
    ShowSegment(s, s->nearDepth, display);
    RaiseFlags(span, fixture);
    return true;
  }

  void Behind(const Dexblock* s, const SpanCut& span, CellDisplay& display) const {
    if (toolDrawn_)
      ShowTool(span, display);
    else
      ShowSegment(s, s->nearDepth, display);
  }

  void ShowTool(const SpanCut& span, CellDisplay& display) const {
    if (toolDrawn_ && display.depth < span.nearDepth) {
      display.code = span.toolCode;
      display.depth = span.nearDepth;
    }
  }

  static void ShowSegment(const Dexblock* s, float nearDepth, CellDisplay& display) {
    if (display.depth < nearDepth) {
      display.code = s->nearCode;
      display.depth = nearDepth;
    }
  }

  void RaiseFlags(const SpanCut& span, bool fixture) const {
    if (span.kind == kNcSolidHolder)
      ncEngine.errHolderHit = 1;
    else if (span.kind == kNcSolidAboveFlute)
      ncEngine.errAboveFlute = 1;
    if (fixture) ncEngine.errFixtureCut = 1;
    if (pass_.rapid) ncEngine.errRapidCut = 1;
  }

  static constexpr int kNcErrorCutClass = 3;

  NcSweepPass& pass_;
  const ColorMap& map_;
  const std::uint16_t fixtureBits_;
  const bool toolDrawn_;
  const std::uint32_t motionBits_;
};

// The crossing of a facing with the greatest depth below a bound.
const psegment* NextCrossing(const psegment* active, std::uint32_t front, float bound) {
  const psegment* best = nullptr;
  for (const psegment* s = active; s != nullptr; s = s->next)
    if (s->front == front && s->z < bound && (best == nullptr || s->z > best->z)) best = s;
  return best;
}

int PartKind(const psegment* crossing) {
  return crossing->owner != nullptr ? crossing->owner->solidType : kNcSolidCutting;
}

}  // namespace

bool CutSpanRow(NcSweepPass& pass, int row, int minColumn, int maxColumn,
                NcColumnBuckets& buckets, int& firstColumn, int& lastColumn,
                std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  SpanCutter cutter(pass);
  const int top = CurrentColorMap.highestShade;
  const float cutScale = top + 0.5f, imageScale = static_cast<float>(top);
  const int bytes = NcPixelBytes();
  Dexblock** cells = window->cells.data() + static_cast<std::size_t>(row) * window->gridWidth;
  minColumn = std::max(minColumn, 1);
  maxColumn = std::min(maxColumn, window->gridWidth - 1);
  firstColumn = lastColumn = -1;
  psegment* active = nullptr;
  psegment* retired = nullptr;
  pbucket_x* bucket = buckets.First();
  bool cut = true;
  for (int c = minColumn; c <= maxColumn && cut; ++c) {
    for (psegment** link = &active; *link != nullptr;) {
      psegment* segment = *link;
      if (segment->lastColumn < c) {
        *link = segment->next;
        segment->next = retired;
        retired = segment;
        continue;
      }
      segment->z += segment->zStep;
      segment->shade += segment->shadeStep;
      link = &segment->next;
    }
    while (bucket != nullptr && bucket->column <= c) {
      NcJoinBucket(active, bucket);
      bucket = bucket->next;
    }
    Dexblock** cell = &cells[c];
    CellDisplay display{NcVisibleCellCode(*cell), -kFarAway};
    if (!pass.cutMaterial && *cell != nullptr) display.depth = (*cell)->nearDepth;
    float frontBound = kFarAway, backBound = kFarAway;
    while (cut) {
      const psegment* front = NextCrossing(active, 1, frontBound);
      const psegment* back = NextCrossing(active, 0, backBound);
      if (front == nullptr || back == nullptr) break;
      frontBound = front->z;
      backBound = back->z;
      if (front->z - back->z <= kThinLimit) continue;
      SpanCut span;
      span.nearDepth = front->z;
      span.farDepth = back->z;
      span.frontShade = ShadeLevel(front->shade, cutScale, top);
      span.backShade = ShadeLevel(back->shade, cutScale, top);
      span.kind = PartKind(front);
      const int toolClass = span.kind == kNcSolidCutting ? 0 : 2;
      span.toolShade = ShadeLevel(front->shade, imageScale, top);
      span.toolCode = DexCode(span.toolShade, toolClass);
      if (*cell == nullptr || !pass.cutMaterial)
        cutter.ShowToolOnly(span, display);
      else
        cut = cutter.Cut(cell, span, display);
    }
    if (pass.drawImage) StorePixelColor(pixels + static_cast<std::size_t>(c) * bytes, display.code, 0);
    if (firstColumn < 0) firstColumn = c;
    lastColumn = c;
  }
  if (active != nullptr) nc_fpseg(active, true);
  if (retired != nullptr) nc_fpseg(retired, true);
  buckets.Release();
  return cut;
}

void RestoreToolImageRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn,
                         std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  if (row < 0 || row >= static_cast<int>(window->toolFirstColumn.size())) return;
  if (pass.firstToolRow < 0) pass.firstToolRow = row;
  pass.lastToolRow = row;
  const int width = window->gridWidth;
  int writeFirst = firstColumn, writeLast = lastColumn;
  const int oldFirst = window->toolFirstColumn[row], oldLast = std::min(window->toolLastColumn[row], width - 1);
  if (oldFirst >= 1 && oldFirst < firstColumn) {
    if (pass.drawImage) NcShadeCellRow(window, row, oldFirst, firstColumn - 1, pixels + oldFirst * NcPixelBytes());
    writeFirst = oldFirst;
  }
  if (oldLast >= 1 && oldLast > lastColumn) {
    const int from = std::max(lastColumn + 1, 0);
    if (pass.drawImage) NcShadeCellRow(window, row, from, oldLast, pixels + from * NcPixelBytes());
    writeLast = oldLast;
  }
  window->toolFirstColumn[row] = firstColumn;
  window->toolLastColumn[row] = lastColumn;
  if (pass.drawImage && writeFirst >= 0 && writeLast >= writeFirst) {
    ViewGraphicsContext* current = CurrentGraphicsContext;
    CurrentGraphicsContext = window;
    WritePixelRow(writeLast - writeFirst + 1, pixels + writeFirst * NcPixelBytes(), writeFirst, row);
    CurrentGraphicsContext = current;
  }
}

void RestoreToolImageRows(ViewGraphicsContext* window, int firstRow, int lastRow,
                          std::uint8_t* pixels) {
  if (!ncEngine.toolImagePass || !window->toolDrawn) return;
  const int rows = std::min<int>(window->gridHeight, static_cast<int>(window->toolFirstColumn.size()));
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, rows - 1);
  ViewGraphicsContext* current = CurrentGraphicsContext;
  CurrentGraphicsContext = window;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int first = std::max(window->toolFirstColumn[row], 0);
    const int last = std::min(window->toolLastColumn[row], window->gridWidth - 1);
    if (window->toolLastColumn[row] < 0 || window->toolFirstColumn[row] > window->gridWidth - 1 || last < first)
      continue;
    NcShadeCellRow(window, row, first, last, pixels);
    WritePixelRow(last - first + 1, pixels, first, row);
    window->toolFirstColumn[row] = window->toolLastColumn[row] = 0;
  }
  CurrentGraphicsContext = current;
}
