// The per-row work of the sweep rasteriser: pairing the swept solids'
// front and back crossings in each cell into depth spans, removing the
// spans from the cell chains, and keeping the view's tool image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "verify/cut/sweep_rasterizer.h"

struct ViewGraphicsContext;

// One face's crossing of the row as the column loop reads it: a contiguous
// copy of the face's row segment, with its tool part kind. Depth and shade
// are those of column `at`; they are stepped on only when a cell needs them.
struct NcRowCrossing {
  float z;
  float shade;
  float zStep;
  float shadeStep;
  std::int32_t firstColumn;
  std::int32_t lastColumn;
  std::int32_t at;
  std::uint16_t kind;
  bool front;
};

// A crossing stepped column by column over the columns `first` to `last`
// of a cut: its depth and shade at column `at`, its face's slack.
struct NcSteppedCrossing {
  // Left unset: the cut sets each one it takes, and grows its list of them
  // without clearing.
  NcSteppedCrossing() {}
  // The crossing over the columns first..last at the column it is at.
  NcSteppedCrossing(const NcRowCrossing& x, int firstColumn, int lastColumn, float crossingSlack)
      : first(std::max(x.at, firstColumn)),
        last(std::min(x.lastColumn, lastColumn)),
        at(x.at),
        z(x.z),
        shade(x.shade),
        zStep(x.zStep),
        shadeStep(x.shadeStep),
        slack(crossingSlack),
        kind(x.kind) {}

  std::int32_t first, last;
  std::int32_t at;
  float z, shade;
  float zStep, shadeStep;
  float slack;
  std::uint16_t kind;

  // Steps on by a column, as the crossing's depth is stepped wherever it
  // is cut.
  void Step() {
    ++at;
    z += zStep;
    shade += shadeStep;
  }
  void StepTo(int column) {
    while (at < column) Step();
  }
};

// The memory of a pass's rows, grown as its rows need.
struct NcSweepRowMemory {
  std::vector<NcRowCrossing> crossings;  // the row's crossings, in the active faces' order
  std::vector<NcRowCrossing> joined;     // the same in the order they join the scan
  std::vector<std::uint64_t> joinOrder;
  std::vector<NcRowCrossing*> covering;  // those over the column being cut
  std::vector<float> leastBackDepths;    // the least back crossing depth of each column
  std::vector<float> freeBehinds;        // the nearest material behind the spans in each column
  // Where one front and one back crossing at most cover each column: the
  // fronts and the backs over the columns being cut, each by column.
  std::vector<NcSteppedCrossing> singleFronts, singleBacks;
};

// One rasteriser pass over one view. A pass takes the row memory of the
// last one on its thread and leaves its own to the next: a sweep after
// sweep allocates nothing for its rows.
struct NcSweepPass : NcSweepRowMemory {
  NcSweepPass(const NcCutContext& cutContext, NcCutResult& cutFound);
  ~NcSweepPass();
  NcSweepPass(const NcSweepPass&) = delete;
  NcSweepPass& operator=(const NcSweepPass&) = delete;

  const NcCutContext* context;
  NcCutResult* found;  // the errors the pass raises
  ViewGraphicsContext* window = nullptr;
  NcSweepSettings settings;
  bool cutMaterial = true;         // false: draw the tool image only
  // The view shows its cells sectioned or translucent: the pixels the pass
  // writes take the view's own code of each cell.
  bool viewCodes = false;
  std::int32_t firstToolRow = -1;  // rows of the tool image drawn by this pass
  std::int32_t lastToolRow = -1;
};

// Cuts the columns minColumn..maxColumn (within 1..width - 1) of one row
// with the pass's crossings; firstColumn and
// lastColumn receive the columns changed (-1 when none). False when a
// segment could not be allocated.
bool CutSpanRow(NcSweepPass& pass, int row, int minColumn, int maxColumn, int& firstColumn, int& lastColumn,
                std::uint8_t* pixels);

// A row that the sweep leaves uncut (the tool not shown): the columns
// firstColumn..lastColumn show what their cells hold, as a cut row would
// where no span meets the material.
void PassUncutRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn, std::uint8_t* pixels);

// Records the row as part of the new tool image and re-shades the columns
// of the row's old tool image that the new one (firstColumn..lastColumn)
// no longer covers; writes the row while the tool image pass is on.
void RestoreToolImageRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn, std::uint8_t* pixels);
// Re-shades the old tool image of rows firstRow..lastRow from the grid.
void RestoreToolImageRows(const NcSweepPass& pass, int firstRow, int lastRow, std::uint8_t* pixels);
