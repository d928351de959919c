#include "verify/grid/grid_build.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "foundation/matrix4.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/grid_coords.h"
#include "verify/grid/row_buckets.h"
#include "verify/grid/solid_transform.h"

namespace {

constexpr float kEdgeOnLimit = 0.001f;  // depth of a view normal seen edge-on
constexpr float kThinLimit = 0.0001f;   // spans and edges this small are empty
constexpr float kRowDepthReset = 1e7f;

const float* ImagePoint(const SolidEdgeUse* use) { return use->vertex->imagePoint; }

bool SeenEdgeOn(SolidFace* face) {
  bool edgeOn = true;
  ForEachEdgeUse(face, [&edgeOn](SolidEdgeUse* use) {
    const float z = use->vertex->imageNormal[2];
    edgeOn = edgeOn && z >= -kEdgeOnLimit && z <= kEdgeOnLimit;
  });
  return edgeOn;
}

// The row-bucketed vertex table of one placed solid. Edge-on faces stay
// out. False when a bucket could not be had (the table made so far stays).
bool BuildSolidEdgeTable(SolidFace* faces, int& minRow, int& maxRow, NcRowBuckets& table) {
  minRow = kMaxGridRows;
  maxRow = 0;
  bool built = true;
  for (SolidFace* face = faces; face != nullptr && built; face = face->next) {
    if (SeenEdgeOn(face)) continue;
    face->activeEdges = nullptr;
    ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
      if (!built) return;
      const int row = NcTruncCoord(ImagePoint(use)[1]);
      built = table.Insert(use, row);
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
    });
  }
  return built;
}

// The per-row steps of an edge from a vertex to a neighbour dy rows above.
struct EdgeSteps {
  float x, z, shade;
};

EdgeSteps StepsTowards(const SolidEdgeUse* from, const SolidEdgeUse* to, float dy) {
  const float* p = ImagePoint(from);
  const float* q = ImagePoint(to);
  return {(q[0] - p[0]) / dy, (q[2] - p[2]) / dy, (to->shade - from->shade) / dy};
}

// Starts an edge at vertex `from`: x and z at the next whole row.
void AimEdge(phedge* edge, SolidEdgeUse* from, SolidEdgeUse* to, EdgeSteps steps) {
  const float* p = ImagePoint(from);
  const float rise = NcFirstSampleRise(p[1]);
  edge->from = from;
  edge->to = to;
  edge->x = p[0] + rise * steps.x;
  edge->z = p[2] + rise * steps.z;
  edge->shade = from->shade;
  edge->xStep = steps.x;
  edge->zStep = steps.z;
  edge->shadeStep = steps.shade;
}

// The active faces of the scan, linked through nextActive.
struct ActiveFaces {
  SolidFace* head = nullptr;

  void Push(SolidFace* face) {
    face->nextActive = head;
    head = face;
  }
  void Remove(SolidFace* face) {
    for (SolidFace** link = &head; *link != nullptr; link = &(*link)->nextActive)
      if (*link == face) {
        *link = face->nextActive;
        return;
      }
  }
  // Frees every edge left (a scan that stopped early) and empties the list.
  void Release() {
    for (SolidFace* face = head; face != nullptr; face = face->nextActive) {
      if (face->activeEdges != nullptr) nc_fph(face->activeEdges, true);
      face->activeEdges = nullptr;
    }
    head = nullptr;
  }
};

void UnlinkEdge(SolidFace* face, phedge* edge) {
  (edge->previous != nullptr ? edge->previous->next : face->activeEdges) = edge->next;
  if (edge->next != nullptr) edge->next->previous = edge->previous;
}

void LinkEdgeBefore(SolidFace* face, phedge* edge, phedge* before) {
  phedge* previous = before != nullptr ? before->previous : nullptr;
  if (before == nullptr)
    for (previous = face->activeEdges; previous != nullptr && previous->next != nullptr;)
      previous = previous->next;
  edge->previous = previous;
  edge->next = before;
  (previous != nullptr ? previous->next : face->activeEdges) = edge;
  if (before != nullptr) before->previous = edge;
}

// A vertex where no active edge of its face ends: the edges to the
// neighbours above it start here.
bool BuildFaceEdgeList(SolidEdgeUse* use, ActiveFaces& active) {
  SolidFace* face = use->face;
  const float* v = ImagePoint(use);
  struct Candidate {
    SolidEdgeUse* to;
    EdgeSteps steps;
  } candidates[2];
  int count = 0;
  for (SolidEdgeUse* neighbour : {use->next, use->previous}) {
    const float dy = ImagePoint(neighbour)[1] - v[1];
    if (dy > kThinLimit) candidates[count++] = {neighbour, StepsTowards(use, neighbour, dy)};
  }
  if (count == 0) return true;
  if (count == 2 && candidates[1].steps.x < candidates[0].steps.x)
    std::swap(candidates[0], candidates[1]);
  phedge* before = face->activeEdges;
  while (before != nullptr && before->x < v[0]) before = before->next;
  if (face->activeEdges == nullptr) active.Push(face);
  for (int i = 0; i < count; ++i) {
    phedge* edge = nc_aph();
    if (edge == nullptr) return false;
    AimEdge(edge, use, candidates[i].to, candidates[i].steps);
    edge->front = face->imageNormalZ > 0.0f ? 1 : 0;
    LinkEdgeBefore(face, edge, before);
  }
  return true;
}

// An active edge of the face ends at this vertex: it goes on to the next
// vertex above, or, where the loop turns down, it and every other edge
// ending here finish.
void ContinueFaceEdge(SolidEdgeUse* use, phedge* edge, ActiveFaces& active) {
  SolidFace* face = use->face;
  SolidEdgeUse* next = edge->from == use->previous ? use->next : use->previous;
  const float y = ImagePoint(use)[1];
  if (y < ImagePoint(next)[1]) {
    const float dy = ImagePoint(next)[1] - y;
    AimEdge(edge, use, next, dy <= kThinLimit ? EdgeSteps{0, 0, 0} : StepsTowards(use, next, dy));
    return;
  }
  for (phedge* e = face->activeEdges; e != nullptr;) {
    phedge* following = e->next;
    if (e->to == use) {
      UnlinkEdge(face, e);
      nc_fph(e, false);
    }
    e = following;
  }
  if (face->activeEdges == nullptr) active.Remove(face);
}

bool StartOrContinueEdges(SolidEdgeUse* use, ActiveFaces& active) {
  for (phedge* edge = use->face->activeEdges; edge != nullptr; edge = edge->next)
    if (edge->to == use) {
      ContinueFaceEdge(use, edge, active);
      return true;
    }
  return BuildFaceEdgeList(use, active);
}

// Drops edges that ended below the row and keeps each face's edges in x
// order.
void UpdateFaceEdges(int row, ActiveFaces& active) {
  for (SolidFace* face = active.head; face != nullptr;) {
    SolidFace* nextFace = face->nextActive;
    for (phedge* edge = face->activeEdges; edge != nullptr;) {
      phedge* following = edge->next;
      if (ImagePoint(edge->to)[1] < static_cast<float>(row)) {
        UnlinkEdge(face, edge);
        nc_fph(edge, false);
      } else if (edge->previous != nullptr && edge->x < edge->previous->x) {
        phedge* after = edge->previous;
        while (after != nullptr && after->x > edge->x) after = after->previous;
        UnlinkEdge(face, edge);
        LinkEdgeBefore(face, edge, after != nullptr ? after->next : face->activeEdges);
      }
      edge = following;
    }
    if (face->activeEdges == nullptr) active.Remove(face);
    face = nextFace;
  }
}

void AdvanceEdges(ActiveFaces& active, int rows) {
  const float n = static_cast<float>(rows);
  for (SolidFace* face = active.head; face != nullptr; face = face->nextActive)
    for (phedge* edge = face->activeEdges; edge != nullptr; edge = edge->next) {
      if (rows == 1) {
        edge->x += edge->xStep;
        edge->z += edge->zStep;
        edge->shade += edge->shadeStep;
      } else {
        edge->x += n * edge->xStep;
        edge->z += n * edge->zStep;
        edge->shade += n * edge->shadeStep;
      }
    }
}

// The crossings of one row: each face's edges taken in pairs, bucketed by
// first column. Only the part of a crossing inside the grid's material
// columns (1 to width - 1) is kept; minColumn and maxColumn cover the whole
// crossings as sampled.
bool BuildPolygonEdgeTable(ActiveFaces& active, int width, int& minColumn, int& maxColumn,
                           NcColumnBuckets& buckets) {
  minColumn = INT32_MAX;
  maxColumn = -INT32_MAX;
  for (SolidFace* face = active.head; face != nullptr; face = face->nextActive)
    for (phedge* left = face->activeEdges; left != nullptr && left->next != nullptr;
         left = left->next->next) {
      const phedge* right = left->next;
      const int first = NcTruncCoord(1.0f + left->x), last = NcTruncCoord(right->x);
      const float width0 = right->x - left->x;
      if (last < first || width0 <= kThinLimit) continue;
      minColumn = std::min(minColumn, first);
      maxColumn = std::max(maxColumn, last);
      const int c0 = std::max(first, 1), c1 = std::min(last, width - 1);
      if (c1 < c0) continue;
      auto at = [&](float column, float l, float r) { return l + (r - l) * (column - left->x) / width0; };
      const float z0 = at(first, left->z, right->z), s0 = at(first, left->shade, right->shade);
      const float z1 = at(last, left->z, right->z), s1 = at(last, left->shade, right->shade);
      const float span = static_cast<float>(last - first);
      psegment* segment = nc_apseg();
      if (segment == nullptr) return false;
      segment->zStep = last == first ? 0.0f : (z1 - z0) / span;
      segment->shadeStep = last == first ? 0.0f : (s1 - s0) / span;
      segment->z = z0 + segment->zStep * static_cast<float>(c0 - first);
      segment->shade = s0 + segment->shadeStep * static_cast<float>(c0 - first);
      segment->lastColumn = c1;
      segment->front = left->front;
      segment->owner = nullptr;
      if (!buckets.Insert(segment, c0)) {
        nc_fpseg(segment, false);
        return false;
      }
    }
  return true;
}

// Sorts the active crossings nearest first, then lets a front-facing
// second of a pair go ahead of a back-facing first.
psegment* SortByDepth(psegment* list) {
  psegment* sorted = nullptr;
  while (list != nullptr) {
    psegment* segment = list;
    list = list->next;
    psegment** link = &sorted;
    while (*link != nullptr && (*link)->z > segment->z) link = &(*link)->next;
    segment->next = *link;
    *link = segment;
  }
  for (psegment** link = &sorted; *link != nullptr && (*link)->next != nullptr;
       link = &(*link)->next->next) {
    psegment* first = *link;
    psegment* second = first->next;
    if (!first->front && second->front) {
      first->next = second->next;
      second->next = first;
      *link = second;
    }
  }
  return sorted;
}

struct RowDepths {
  float leastFar = kRowDepthReset;
  float greatestNear = -kRowDepthReset;
};

void StepCrossing(psegment* segment) {
  segment->z += segment->zStep;
  segment->shade += segment->shadeStep;
}

// Moves the crossings that ended before column c to `retired` and steps
// the others on to c. True when one ended.
bool RetireAndStep(psegment*& active, psegment*& retired, int c) {
  bool ended = false;
  for (psegment** link = &active; *link != nullptr;) {
    psegment* segment = *link;
    if (segment->lastColumn < c) {
      *link = segment->next;
      segment->next = retired;
      retired = segment;
      ended = true;
      continue;
    }
    StepCrossing(segment);
    link = &segment->next;
  }
  return ended;
}

void StepCrossings(psegment* active) {
  for (psegment* segment = active; segment != nullptr; segment = segment->next) StepCrossing(segment);
}

// The last column of the crossings' run: the crossings stay and keep their
// order up to the column before the next bucket or after the first end.
int RunEnd(const psegment* active, const pbucket_x* bucket, int last) {
  if (bucket != nullptr) last = std::min(last, bucket->column - 1);
  for (const psegment* segment = active; segment != nullptr; segment = segment->next)
    last = std::min(last, segment->lastColumn);
  return last;
}

// What the columns of one row's scan add to and take from.
struct RowFill {
  const NcGridBuildContext& context;
  ViewGraphicsContext* window;
  std::uint16_t solidType;
  DexRowCells cells;
  std::uint8_t* pixels;  // none: the row's pixels are not stored
};

// The span between a near crossing and the far one behind it, its shades
// as levels.
struct ColumnSpan {
  float nearDepth, farDepth;
  int nearShade, farShade;
};

ColumnSpan SpanBetween(const psegment* near, const psegment* far) {
  const int top = CurrentColorMap.highestShade;
  return {near->z, far->z, static_cast<int>(near->shade * top), static_cast<int>(far->shade * top)};
}

Dexblock SpanSegment(const RowFill& fill, const ColumnSpan& span) {
  const int materialClass = fill.solidType == kNcSolidStock ? kDexClassStock : kDexClassFixture;
  return DexSpanSegment(span.nearDepth, span.farDepth, DexCode(span.nearShade, materialClass),
                        DexCode(span.farShade, materialClass));
}

// Adds a column's material: each near crossing with the far one behind it.
bool AddColumnSpans(const RowFill& fill, const psegment* active, DexCell* cell) {
  bool built = true;
  for (const psegment* near = active; near != nullptr && near->next != nullptr && built;
       near = near->next->next) {
    const psegment* far = near->next;
    if (near->z - far->z <= kThinLimit) continue;
    const ColumnSpan span = SpanBetween(near, far);
    if (fill.context.compareDisplay)
      built = fill.context.insertCompareSpan(fill.window, cell, span.nearDepth, span.farDepth, span.nearShade,
                                             span.farShade);
    else if (cell->Empty())
      cell->Fill() = SpanSegment(fill, span);
    else if (fill.solidType == kNcSolidStock)
      built = DexAddSpan(cell, span.nearDepth, span.farDepth, span.nearShade, span.farShade);
    else
      built = DexAddClassedSpan(cell, span.nearDepth, span.farDepth, span.nearShade, span.farShade);
  }
  return built;
}

// Stores the colour code in column c's pixel, where the row has pixels.
inline void StoreColumnPixel(const RowFill& fill, int c, std::uint32_t code) {
  if (fill.pixels != nullptr)
    StorePixelColor(fill.pixels + static_cast<std::size_t>(c) * fill.context.image.pixelBytes, code, 0);
}

// Takes a cell's first segment's depths into the row's.
inline void TakeDepths(const Dexblock& first, RowDepths& depths) {
  depths.leastFar = std::min(depths.leastFar, first.farDepth);
  depths.greatestNear = std::max(depths.greatestNear, first.nearDepth);
}

// Takes a filled cell's pixel and depths into the row's.
inline void TakeColumn(const RowFill& fill, int c, const DexCell& target, RowDepths& depths) {
  // The comparison display redraws its rows from the merged chains.
  const Dexblock* cell = fill.context.compareDisplay ? nullptr : target.First();
  if (cell == nullptr) {
    StoreColumnPixel(fill, c, fill.context.image.backgroundCode);
    return;
  }
  StoreColumnPixel(fill, c, cell->nearCode);
  TakeDepths(*cell, depths);
}

// Shades the drawn columns minColumn..maxColumn that the row's scan does
// not store, those outside scanFirst..scanLast: the scan stores each of its
// columns as the cell's first segment or, where it holds none, the
// background.
void ShadeUnscannedColumns(const NcGridBuildContext& context, ViewGraphicsContext* window, int row,
                           int minColumn, int maxColumn, int scanFirst, int scanLast, std::uint8_t* pixels) {
  const int bytes = context.image.pixelBytes;
  if (scanLast < scanFirst) scanFirst = scanLast = maxColumn + 1;
  const int leftLast = std::min(maxColumn, scanFirst - 1), rightFirst = std::max(minColumn, scanLast + 1);
  if (leftLast >= minColumn) context.image.shadeCellRow(window, row, minColumn, leftLast, pixels + minColumn * bytes);
  if (maxColumn >= rightFirst)
    context.image.shadeCellRow(window, row, rightFirst, maxColumn, pixels + rightFirst * bytes);
}

// Two crossings a span apart whose depths and shades do not step (a plane
// seen square on, as a box's faces in a view along an axis): once stepped,
// stepping leaves them as they are, so every column gets the same span.
bool SteadySpan(const NcGridBuildContext& context, const psegment* active) {
  if (context.compareDisplay || active == nullptr || active->next == nullptr || active->next->next != nullptr)
    return false;
  const psegment* far = active->next;
  return active->zStep == 0.0f && active->shadeStep == 0.0f && far->zStep == 0.0f && far->shadeStep == 0.0f &&
         !(active->z - far->z <= kThinLimit);
}

// The columns from..to of a steady span: an empty cell takes the span with
// no walk of the crossings.
bool FillSteadyColumns(const RowFill& fill, const psegment* active, int from, int to, RowDepths& rowDepths) {
  const Dexblock segment = SpanSegment(fill, SpanBetween(active, active->next));
  RowDepths depths = rowDepths;  // kept apart from the cells the loop writes
  bool built = true, filled = false;
  for (int c = from; c <= to && built; ++c) {
    DexCell& cell = fill.cells[c];
    if (!cell.Empty()) {
      built = AddColumnSpans(fill, active, &cell);
      TakeColumn(fill, c, cell, depths);
      continue;
    }
    // Every cell filled here holds the one segment: its depths are taken
    // into the row's once, after the loop.
    cell.Fill() = segment;
    filled = true;
    StoreColumnPixel(fill, c, segment.nearCode);
  }
  if (filled) TakeDepths(segment, depths);
  rowDepths = depths;
  return built;
}

// Adds one row's material to the cells, and stores the pixels of the cells
// that hold material when there are pixels to store.
bool ScanConvertToDexels(const NcGridBuildContext& context, ViewGraphicsContext* window, int row,
                         std::uint16_t solidType, NcColumnBuckets& buckets, std::uint8_t* pixels,
                         RowDepths& rowDepths) {
  const RowFill fill{context, window, solidType, window->cells.RowCells(row), pixels};
  RowDepths depths = rowDepths;  // kept apart from the cells the loop writes
  psegment* active = nullptr;
  psegment* retired = nullptr;
  bool built = true;
  pbucket_x* bucket = buckets.First();
  const int last = buckets.maxLastColumn;
  for (int c = bucket != nullptr ? bucket->column : 0; c <= last && built; ++c) {
    bool changed = RetireAndStep(active, retired, c);
    if (bucket != nullptr && bucket->column == c) {
      NcJoinBucket(active, bucket);
      bucket = bucket->next;
      changed = true;
    }
    if (changed) active = SortByDepth(active);
    for (const int end = RunEnd(active, bucket, last);; ++c) {
      DexCell& cell = fill.cells[c];
      built = AddColumnSpans(fill, active, &cell);
      TakeColumn(fill, c, cell, depths);
      if (c == end || !built) break;
      StepCrossings(active);
      if (SteadySpan(context, active)) {
        built = FillSteadyColumns(fill, active, c + 1, end, depths);
        c = end;
        break;
      }
    }
  }
  if (active != nullptr) nc_fpseg(active, true);
  if (retired != nullptr) nc_fpseg(retired, true);
  buckets.Release();
  rowDepths = depths;
  return built;
}

struct GridBuild {
  const NcGridBuildContext& context;
  ViewGraphicsContext* window;
  float transform[16];
  bool deferred;
  std::int16_t extent[4];
  // Set: the scan only widens each row's columns to keep by its crossings.
  std::vector<int>* keptFirst = nullptr;
  std::vector<int>* keptLast = nullptr;
};

// Widens a row's columns to keep by the part of its crossings inside the
// grid's material columns.
bool WidenKeptColumns(GridBuild& build, ActiveFaces& active, int row) {
  const int width = build.window->gridWidth;
  NcColumnBuckets columns;
  int minColumn = 0, maxColumn = 0;
  const bool built = BuildPolygonEdgeTable(active, width, minColumn, maxColumn, columns);
  columns.Release();
  const int first = std::max(minColumn, 1), last = std::min(maxColumn, width - 1);
  if (last >= first) {
    (*build.keptFirst)[row] = std::min((*build.keptFirst)[row], first);
    (*build.keptLast)[row] = std::max((*build.keptLast)[row], last);
  }
  return built;
}

// Scans one solid row by row into the grid. Rows below the grid are
// skipped in one step and the scan ends at the grid's top row.
bool ScanSolid(GridBuild& build, pslist* node) {
  const NcGridBuildContext& context = build.context;
  ViewGraphicsContext* window = build.window;
  const int width = window->gridWidth, height = window->gridHeight;
  const float* m = build.transform;
  TransformSolid(node->solid, m[12], m[13], m[14], 1.0, m);
  NcRowBuckets table;
  int minRow = 0, maxRow = 0;
  if (!BuildSolidEdgeTable(node->solid, minRow, maxRow, table)) {
    table.Release();
    return false;
  }
  if (table.First() == nullptr) return true;
  NcWidenRect(build.extent, INT16_MAX, INT16_MIN, std::max(minRow, 0), std::min(maxRow, height - 1));
  // The rows are drawn as they are built only in a view shown row by row.
  const bool drawsRows = !build.deferred && !context.compareDisplay && !context.cellsOnly;
  std::vector<std::uint8_t>& pixels = window->rowBuffer;
  if (drawsRows) pixels.resize(static_cast<std::size_t>(std::max(width, 1)) * context.image.pixelBytes);
  ActiveFaces active;
  pbucket_y* bucket = table.First();
  bool built = true;
  for (int row = minRow; built && row <= maxRow && row < height;) {
    for (; bucket != nullptr && bucket->row == row && built; bucket = bucket->next)
      for (SolidEdgeUse* use = bucket->first; use != nullptr && built; use = use->bucketNext)
        built = StartOrContinueEdges(use, active);
    UpdateFaceEdges(row, active);
    if (built && row >= 1 && build.keptFirst != nullptr) {
      built = WidenKeptColumns(build, active, row);
    } else if (built && row >= 1) {
      NcColumnBuckets columns;
      int minColumn = 0, maxColumn = 0;
      built = BuildPolygonEdgeTable(active, width, minColumn, maxColumn, columns) &&
              window->cells.Keep(row, std::max(minColumn, 1), std::min(maxColumn, width - 1));
      minColumn = std::max(minColumn, 0);
      maxColumn = std::min(maxColumn, width - 1);
      // Only the columns of the row's crossings are drawn: the rest of the
      // row is neither shaded nor stored.
      std::uint8_t* drawn = drawsRows && maxColumn >= minColumn ? pixels.data() : nullptr;
      if (drawn != nullptr) {
        const pbucket_x* first = built ? columns.First() : nullptr;
        ShadeUnscannedColumns(context, window, row, minColumn, maxColumn, first != nullptr ? first->column : 0,
                              first != nullptr ? columns.maxLastColumn : -1, drawn);
      }
      RowDepths depths;
      if (built)
        built = ScanConvertToDexels(context, window, row, node->solidType, columns, drawn, depths);
      else
        columns.Release();
      // A scan that stopped short left some of its columns unstored.
      if (!built && drawn != nullptr)
        context.image.shadeCellRow(window, row, minColumn, maxColumn, drawn + minColumn * context.image.pixelBytes);
      if (!context.compareDisplay) {
        window->rowFarDepth[row] = std::min(window->rowFarDepth[row], depths.leastFar);
        window->rowNearDepth[row] = std::max(window->rowNearDepth[row], depths.greatestNear);
      }
      if (maxColumn >= minColumn) {
        NcWidenRect(build.extent, minColumn, maxColumn, INT16_MAX, INT16_MIN);
        if (drawn != nullptr)
          WritePixelRow(maxColumn - minColumn + 1, drawn + minColumn * context.image.pixelBytes, minColumn, row);
      }
    }
    if (bucket == nullptr) break;
    // Rows below the grid hold nothing to write: go on at the next vertex.
    const int next = row < 0 ? std::min(bucket->row, 1) : row + 1;
    AdvanceEdges(active, next - row);
    row = next;
  }
  active.Release();
  table.Release();
  return built;
}

// The cells and the per-row tables match the grid's size.
bool GridSized(const ViewGraphicsContext* window) {
  const std::size_t rows = static_cast<std::size_t>(window->gridHeight);
  return window->cells.size() == static_cast<std::size_t>(window->gridWidth) * rows &&
         window->rowFarDepth.size() >= rows && window->rowNearDepth.size() >= rows;
}

void ComputeSolidTransform(ViewGraphicsContext* window, float out[16]) {
  MakeCurrentWindow(window);
  PushMatrix();
  LoadMatrix(Matrix4().m);
  if (window->flippedView) {
    TranslateMatrix(static_cast<float>(window->gridWidth), 0.0f, 0.0f);
    RotateAxis(1800, 'y');
  }
  TranslateMatrix(window->gridWidth * 0.5f - window->panX, window->gridHeight * 0.5f - window->panY,
                  0.0f);
  MultMatrix(window->viewMatrix);
  ScaleMatrix(window->viewScale, window->viewScale, window->viewScale);
  GetMatrix(out);
  PopMatrix();
}

void FillImageWithBackground(const NcGridBuildContext& context, ViewGraphicsContext* window) {
  const int width = window->gridWidth;
  std::vector<std::uint8_t>& pixels = window->rowBuffer;
  pixels.resize(static_cast<std::size_t>(std::max(width, 1)) * context.image.pixelBytes);
  for (int c = 0; c < width; ++c)
    StorePixelColor(pixels.data() + c * context.image.pixelBytes, context.image.backgroundCode, 0);
  for (int row = 0; row < window->gridHeight; ++row) WritePixelRow(width, pixels.data(), 0, row);
}

// The box of every point of the stock and fixture solids: all the material
// a build puts in the grids. Empty (low above high) without solids.
void MaterialBox(const pslist* solids, float low[3], float high[3]) {
  std::fill(low, low + 3, std::numeric_limits<float>::max());
  std::fill(high, high + 3, std::numeric_limits<float>::lowest());
  for (const pslist* node = solids; node != nullptr; node = node->next) {
    if (node->solidType == kNcSolidDesign) continue;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
        for (int i = 0; i < 3; ++i) {
          low[i] = std::min(low[i], use->vertex->point[i]);
          high[i] = std::max(high[i], use->vertex->point[i]);
        }
      });
  }
}

// Scans the solids a build takes into the grid. All stock first, then the
// fixtures around it, whatever the list order: a fixture span only fills
// the depths the stock leaves free. The comparison display merges the
// design part into the chains there are.
bool ScanSolids(GridBuild& build) {
  const bool compare = build.context.compareDisplay;
  bool built = true;
  for (bool stockPass : {true, false})
    for (pslist* node = build.context.solids; node != nullptr && built; node = node->next) {
      const bool design = node->solidType == kNcSolidDesign;
      const bool stock = node->solidType == kNcSolidStock;
      const bool taken = compare ? design && stockPass
                                 : !design && stock == stockPass && !(stock && build.context.fixturesOnly);
      if (taken && node->solid != nullptr) built = ScanSolid(build, node);
    }
  return built;
}

// Sets aside for each row the columns the build will fill, found by a scan
// of the same solids that only looks at the crossings, so that the rows
// take their cells from one block, each made as the scan reaches its row.
bool ReserveMaterialColumns(const GridBuild& build) {
  ViewGraphicsContext* window = build.window;
  std::vector<int> firsts(static_cast<std::size_t>(window->gridHeight), window->gridWidth);
  std::vector<int> lasts(firsts.size(), -1);
  GridBuild measure{build.context, window, {}, build.deferred, {}, &firsts, &lasts};
  std::copy(build.transform, build.transform + 16, measure.transform);
  return ScanSolids(measure) && window->cells.ReserveRows(firsts, lasts);
}

// Empties the grid's row depth tables and gives it the box of the material
// a build puts in it: cuts only take material away, so the tables stay
// bounds until the cells are filled anew.
void ResetMaterialBounds(const NcGridBuildContext& context, ViewGraphicsContext* window, const float low[3],
                         const float high[3]) {
  const int rows =
      context.compareDisplay ? 0 : std::min<int>(window->gridHeight, static_cast<int>(window->rowFarDepth.size()));
  for (int row = 1; row < rows; ++row) {
    window->rowFarDepth[row] = kRowDepthReset;
    window->rowNearDepth[row] = -kRowDepthReset;
  }
  window->materialBounded = context.compareDisplay ? 0 : 1;
  std::copy(low, low + 3, window->materialLow);
  std::copy(high, high + 3, window->materialHigh);
}

}  // namespace

bool NcBuildWindowDexelGrid(const NcGridBuildContext& context, ViewGraphicsContext* window) {
  GridBuild build{context, window, {}, (window->renderMode & kViewZoomed) != 0, {}};
  ComputeSolidTransform(window, build.transform);
  MakeCurrentWindow(window);
  SetOrtho2(0.0f, static_cast<float>(window->gridWidth), 0.0f, static_cast<float>(window->gridHeight));
  FillImageWithBackground(context, window);
  NcSetEmptyRect(build.extent);
  const bool sized = GridSized(window);  // a view without cells holds nothing
  const bool built = !sized || (ReserveMaterialColumns(build) && ScanSolids(build));
  const bool compare = context.compareDisplay;
  if (compare)
    NcWidenRect(window->viewRect, build.extent[0], build.extent[1], build.extent[2], build.extent[3]);
  else
    std::copy(build.extent, build.extent + 4, window->viewRect);
  if (!built) ReportMessage(NcText(IDS_OUT_OF_MEMORY));
  // The rows drawn as they were built show each cell's near code; a view
  // that shows its cells otherwise is drawn again once its grid is whole.
  constexpr std::uint32_t kShadedDisplays =
      kViewTiltedX | kViewTiltedY | kViewEnhanced | kViewSection | kViewLightMoved | kViewTranslucent;
  const bool shaded = (window->viewFlags & kShadedDisplays) != 0;
  if (compare && !build.deferred)
    context.drawImage(window, true);
  else if ((build.deferred || shaded) && !context.zoomPass)
    context.drawImage(window, false);
  else
    context.showImage(window);
  return built;
}

bool NcBuildDexelGrids(const NcGridBuildContext& context, ViewGraphicsContext* views) {
  float low[3], high[3];
  MaterialBox(context.solids, low, high);
  for (ViewGraphicsContext* window = views; window != nullptr; window = window->next) {
    ResetMaterialBounds(context, window, low, high);
    if (!NcBuildWindowDexelGrid(context, window)) return false;
  }
  return true;
}

bool NcBuildGridCells(const NcGridBuildContext& context, ViewGraphicsContext* grid) {
  NcGridBuildContext cells = context;
  cells.cellsOnly = true;
  cells.compareDisplay = false;
  float low[3], high[3];
  MaterialBox(cells.solids, low, high);
  ResetMaterialBounds(cells, grid, low, high);
  GridBuild build{cells, grid, {}, false, {}};
  ComputeSolidTransform(grid, build.transform);
  NcSetEmptyRect(build.extent);
  const bool built = !GridSized(grid) || (ReserveMaterialColumns(build) && ScanSolids(build));
  std::copy(build.extent, build.extent + 4, grid->viewRect);
  return built;
}
