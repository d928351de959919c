#include "verify/view/remove_chips.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "foundation/mat4d.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/image_transform.h"
#include "verify/view/design_compare.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kFillSlot = 3;  // the colour the part takes while it fills
constexpr int kChunkEntries = 1000;
// Neighbour offsets (column, row) in the order the fill visits them.
constexpr int kNeighbours[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
// How far across, in its own cells, the verdict model looks for its stock
// at most when it takes over the piece picked in a view.
constexpr int kMostModelReach = 64;

struct FillEntry {
  Dexblock* segment;
  std::int16_t column, row;
};

// A chunk of the fill stack, from the engine's allocator; chunks link
// newest first.
struct FillChunk {
  FillChunk* older;
  int count;
  FillEntry entries[kChunkEntries];
};

// Cells the fill may reach: the view rectangle within the grid.
struct FillLimits {
  int left, right, bottom, top;
};

FillLimits LimitsOf(const ViewGraphicsContext* view) {
  return {std::max<int>(view->viewRect[0], 0), std::min<int>(view->viewRect[1], view->gridWidth - 1),
          std::max<int>(view->viewRect[2], 0), std::min<int>(view->viewRect[3], view->gridHeight - 1)};
}

bool IsFixture(const Dexblock& s) { return DexIsFixture(s) || DexCodeInClass(s.nearCode, kDexClassFixture); }
bool IsMarked(const Dexblock& s) { return (s.nearTag & kDexTagKept) != 0; }

bool HasGrid(const ViewGraphicsContext* view) {
  return view->gridWidth > 0 && view->gridHeight > 0 &&
         view->cells.size() == static_cast<std::size_t>(view->gridWidth) * view->gridHeight;
}

class FillStack {
 public:
  ~FillStack() {
    while (top_ != nullptr) {
      FillChunk* older = top_->older;
      NcFree(top_);
      top_ = older;
    }
  }

  bool Push(Dexblock* segment, int column, int row) {
    if (top_ == nullptr || top_->count == kChunkEntries) {
      auto* chunk = static_cast<FillChunk*>(nc_malloc(sizeof(FillChunk)));
      if (chunk == nullptr) return false;
      chunk->older = top_;
      chunk->count = 0;
      top_ = chunk;
    }
    top_->entries[top_->count++] = {segment, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
    return true;
  }

  bool Pop(FillEntry* entry) {
    while (top_ != nullptr && top_->count == 0) {
      FillChunk* older = top_->older;
      NcFree(top_);
      top_ = older;
    }
    if (top_ == nullptr) return false;
    *entry = top_->entries[--top_->count];
    return true;
  }

 private:
  FillChunk* top_ = nullptr;
};

// Shows a cell the fill reached in the fill colour with its own shade.
void PaintFilled(ViewGraphicsContext* view, int column, int row, const Dexblock& segment) {
  NcImage* image = view->bitmap;
  if (image == nullptr || !image->Contains(column, row)) return;
  const ColorMap& map = CurrentColorMap;
  const int shade = (segment.nearCode & map.shadeMask) >> map.shadeShift;
  StorePixelColor(image->Row(row) + static_cast<std::size_t>(column) * (image->BitsPerPixel() / 8),
                  DexCode(shade, kFillSlot), 0);
}

// Marks and pushes the unmarked stock segments of a neighbour cell that
// overlap `from` in depth.
bool ReachNeighbour(ViewGraphicsContext* view, FillStack& stack, const FillEntry& from, int column, int row) {
  Dexblock* head = GridCell(view, column, row);
  for (Dexblock* s = head; s != nullptr; s = s->next) {
    if (IsMarked(*s) || IsFixture(*s) || s->nearDepth < from.segment->farDepth ||
        s->farDepth > from.segment->nearDepth)
      continue;
    s->nearTag |= kDexTagKept;
    if (s == head) PaintFilled(view, column, row, *s);
    if (!stack.Push(s, column, row)) return false;
  }
  return true;
}

void EndFailedFill(ViewGraphicsContext* view) {
  ShowStatusText(NcText(IDS_CLEANING_UP));
  DiscardChips(view, false);
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
}

void FinishGridChange(ViewGraphicsContext* view) {
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  const NcFloorEvents& above = NcFloorReports();
  above.viewsReplaced();
  above.volumeChanged();
}

// The model point of a point of a view's image space (a cell's column and
// row, a depth): its flip (a half turn about the image's y axis at the
// middle) undone, then its image transform. False when the transform
// cannot be undone.
bool ViewModelPoint(const ViewGraphicsContext* view, int column, int row, double depth, float point[3]) {
  double toImage[16], toModel[16];
  Mat4dFromFloat(toImage, view->imageTransform);
  if (Mat4dInvert(toModel, toImage)) return false;
  const double image[3] = {view->flippedView ? view->gridWidth - static_cast<double>(column) : column,
                           static_cast<double>(row), view->flippedView ? -depth : depth};
  for (int i = 0; i < 3; ++i)
    point[i] = static_cast<float>(toModel[i] * image[0] + toModel[4 + i] * image[1] + toModel[8 + i] * image[2] +
                                  toModel[12 + i]);
  return true;
}

// A segment of a grid and its cell.
struct GridSegment {
  Dexblock* segment = nullptr;
  int column = 0, row = 0;
};

// The stock segment of the grid nearest to a point of its image space
// (column, row, depth, all in cells) within `reach` cells across; none
// without one.
GridSegment NearestStockSegment(ViewGraphicsContext* grid, const double at[3], int reach) {
  GridSegment nearest;
  double least = std::numeric_limits<double>::infinity();
  const int column = static_cast<int>(std::lround(at[0])), row = static_cast<int>(std::lround(at[1]));
  for (int r = std::max(row - reach, 0); r <= std::min(row + reach, grid->gridHeight - 1); ++r)
    for (int c = std::max(column - reach, 0); c <= std::min(column + reach, grid->gridWidth - 1); ++c)
      for (Dexblock* s = GridCell(grid, c, r); s != nullptr; s = s->next) {
        if (IsFixture(*s)) continue;
        const double gap = std::max({0.0, s->farDepth - at[2], at[2] - s->nearDepth});
        const double distance = (c - at[0]) * (c - at[0]) + (r - at[1]) * (r - at[1]) + gap * gap;
        if (distance < least) least = distance, nearest = {s, c, r};
      }
  return nearest;
}

// The verdict model keeps the piece of its stock at the model point the
// view's pick stands for and loses every other piece, as the view did: the
// run decides its errors on the model, so a later motion through a chip
// the user removed finds nothing there. The pieces are the model's own, as
// its finer cells join them.
void KeepModelPieceAt(const float point[3], double viewCellsPerUnit) {
  NcVerdictModel* model = TheVerdictModel();
  if (model == nullptr || model->gridCount == 0) return;
  ViewGraphicsContext* grid = &model->grids[0];
  double at[3];
  NcImagePoint(grid, point, true, at);
  // A view's cell spans this many of the model's.
  const double ratio = viewCellsPerUnit > 0.0 ? grid->viewScale / viewCellsPerUnit : 1.0;
  const int reach = static_cast<int>(std::min<double>(std::ceil(ratio) + 1.0, kMostModelReach));
  const GridSegment kept = NearestStockSegment(grid, at, reach);
  if (kept.segment == nullptr) return;
  if (!FloodMarkPart(grid, kept.column, kept.row, kept.segment)) {
    DiscardChips(grid, false);
    return;
  }
  DiscardChips(grid, true);
}

// The verdict model loses its fixtures as the view did.
void RemoveModelFixtures() {
  NcVerdictModel* model = TheVerdictModel();
  if (model == nullptr) return;
  for (int i = 0; i < model->gridCount; ++i)
    for (DexCell& cell : model->grids[i].cells) DexRemoveIf(&cell, IsFixture);
  model->ClearFixtureBox();
}

}  // namespace

bool FloodMarkPart(ViewGraphicsContext* view, int column, int row, Dexblock* segment) {
  const FillLimits limits = LimitsOf(view);
  FillStack stack;
  segment->nearTag |= kDexTagKept;
  bool pushed = stack.Push(segment, column, row);
  FillEntry entry;
  long popped = 0;
  while (pushed && stack.Pop(&entry)) {
    for (const auto& offset : kNeighbours) {
      const int c = entry.column + offset[0], r = entry.row + offset[1];
      if (c < limits.left || c > limits.right || r < limits.bottom || r > limits.top) continue;
      if (!(pushed = ReachNeighbour(view, stack, entry, c, r))) break;
    }
    if (++popped % kChunkEntries == 0) BlitWindow(view);
  }
  if (!pushed) ReportMessage(NcText(IDS_OUT_OF_MEMORY));
  return pushed;
}

int DiscardChips(ViewGraphicsContext* view, bool discard) {
  const FillLimits limits = LimitsOf(view);
  int discarded = 0;
  for (int row = limits.bottom; row <= limits.top; ++row)
    for (int column = limits.left; column <= limits.right; ++column)
      if (DexCell* cell = GridKeptCell(view, column, row))
        DexRemoveIf(cell, [discard, &discarded](Dexblock& s) {
          const bool keep = IsMarked(s) || IsFixture(s) || !discard;
          s.nearTag &= ~kDexTagKept;
          if (!keep) ++discarded;
          return !keep;
        });
  return discarded;
}

void RecomputeViewRect(ViewGraphicsContext* view) {
  const FillLimits limits = LimitsOf(view);
  int left = view->bitmapWidth, right = 0, bottom = view->bitmapHeight, top = 0;
  for (int row = limits.bottom; row <= limits.top; ++row)
    for (int column = limits.left; column <= limits.right; ++column)
      if (GridCell(view, column, row) != nullptr) {
        left = std::min(left, column), right = std::max(right, column);
        bottom = std::min(bottom, row), top = std::max(top, row);
      }
  view->viewRect[0] = static_cast<std::int16_t>(left);
  view->viewRect[1] = static_cast<std::int16_t>(right);
  view->viewRect[2] = static_cast<std::int16_t>(bottom);
  view->viewRect[3] = static_cast<std::int16_t>(top);
}

int RemoveChips(ViewGraphicsContext* view, int column, int row) {
  if (view == nullptr || !HasGrid(view)) {
    ReportMessage(NcText(IDS_SELECT_SOLID_FIRST));
    return 0;
  }
  if (view->viewFlags != 0 && view->viewFlags != kViewTranslucent) {
    ReportMessage(NcText(IDS_RESET_WINDOW_BEFORE_CHIPS));
    return 0;
  }
  // The fill starts from the cell's first stock segment: fixtures are
  // never part of the kept piece.
  Dexblock* start = column >= 0 && row >= 0 && column < view->gridWidth && row < view->gridHeight
                        ? GridCell(view, column, row).First()
                        : nullptr;
  while (start != nullptr && IsFixture(*start)) start = start->next;
  if (start == nullptr) {
    ReportMessage(NcText(IDS_NO_MATERIAL_AT_LOCATION));
    return 0;
  }
  // The model point the pick stands for: the middle of the picked segment.
  float picked[3];
  const bool placed =
      ViewModelPoint(view, column, row, 0.5 * (static_cast<double>(start->nearDepth) + start->farDepth), picked);
  SetWaitCursor(1);
  CompareWithDesign(true);
  MakeCurrentWindow(view);
  ShowStatusText(NcText(IDS_DETERMINING_PART_EXTENT));
  if (!FloodMarkPart(view, column, row, start)) {
    EndFailedFill(view);
    SetWaitCursor(0);
    return 0;
  }
  ShowStatusText(NcText(IDS_DISCARDING_CHIPS));
  const bool anyChips = DiscardChips(view, true) > 0;
  if (placed) KeepModelPieceAt(picked, view->viewScale);
  ShowStatusText(NcText(IDS_RECOMPUTING_BOUNDING_BOX));
  RecomputeViewRect(view);
  ShowStatusText(NcText(IDS_REDRAWING_WINDOW));
  FinishGridChange(view);
  // The user learns whether anything went.
  ShowStatusText(NcText(anyChips ? IDS_CHIPS_REMOVED : IDS_NO_CHIPS_REMOVED));
  SetWaitCursor(0);
  return 0;
}

int RemoveFixtures(ViewGraphicsContext* view) {
  if (view == nullptr || !HasGrid(view)) return 0;
  SetWaitCursor(1);
  CompareWithDesign(true);
  MakeCurrentWindow(view);
  const FillLimits limits = LimitsOf(view);
  for (int row = limits.bottom; row <= limits.top; ++row)
    for (int column = limits.left; column <= limits.right; ++column)
      if (DexCell* cell = GridKeptCell(view, column, row))
        DexRemoveIf(cell, [](const Dexblock& s) { return IsFixture(s); });
  RemoveModelFixtures();
  FinishGridChange(view);
  SetWaitCursor(0);
  return 0;
}
