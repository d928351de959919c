#include "verify/cut/sweep_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/span_cut.h"
#include "verify/grid/grid_coords.h"
#include "verify/grid/row_buckets.h"

namespace {

constexpr float kEdgeOnLimit = 0.001f;
constexpr float kLevelLimit = 0.0001f;
constexpr int kNoVertex = 9999999;

const float* ImagePoint(const SolidEdgeUse* use) { return use->vertex->imagePoint; }

// Where the swept solids go: local point p to scale * (frame p) + offset.
struct Placement {
  const float* frame;
  float scale;
  float offset[3];

  float Turned(const float v[3], int i) const { return v[0] * frame[i] + v[1] * frame[4 + i] + v[2] * frame[8 + i]; }
};

struct SweepBox {
  int minRow = kNoVertex, maxRow = -kNoVertex;
  int minColumn = kNoVertex, maxColumn = -kNoVertex;
  // The rows covered by the solids' parts within the axial reach.
  int minReachRow = -kNoVertex, maxReachRow = kNoVertex;
};

// Rows a little beyond the reach rows, against rounding in their making.
constexpr int kReachRowMargin = 2;

bool SeenEdgeOn(const SolidFace* face) {
  return face->imageNormalZ >= -kEdgeOnLimit && face->imageNormalZ <= kEdgeOnLimit;
}

// The rows of the solids' parts within the axial reach: the placed faces'
// vertices within it and the points where their edges cross it.
void FindReachRows(pslist* solids, float reach, SweepBox& box) {
  int low = kNoVertex, high = -kNoVertex;
  auto take = [&](float y) {
    const int row = NcTruncCoord(y);
    low = std::min(low, row);
    high = std::max(high, row);
  };
  for (pslist* node = solids; node != nullptr; node = node->next)
    for (const SolidFace* face = node->solid; face != nullptr; face = face->next) {
      const SolidEdgeUse* use = face->loop;
      if (use == nullptr || SeenEdgeOn(face)) continue;
      do {
        const SolidVertex* v = use->vertex;
        const SolidEdgeUse* next = use->next;
        if (v->point[1] <= reach) take(v->imagePoint[1]);
        if (next != nullptr && (v->point[1] <= reach) != (next->vertex->point[1] <= reach)) {
          const SolidVertex* w = next->vertex;
          const float t = (reach - v->point[1]) / (w->point[1] - v->point[1]);
          take(v->imagePoint[1] + t * (w->imagePoint[1] - v->imagePoint[1]));
        }
        use = next;
      } while (use != nullptr && use != face->loop);
    }
  box.minReachRow = low - kReachRowMargin;
  box.maxReachRow = high + kReachRowMargin;
}

// Places the vertices of every face not seen edge-on and buckets them by
// row; placedFaces receives how many faces were placed. False when a
// bucket could not be had.
bool BuildSweepEdgeTable(const Placement& place, pslist* solids, NcRowBuckets& table, SweepBox& box,
                         std::size_t& placedFaces) {
  placedFaces = 0;
  for (pslist* node = solids; node != nullptr; node = node->next)
    for (SolidFace* face = node->solid; face != nullptr; face = face->next) {
      face->imageNormalY = place.Turned(face->normal, 1);
      face->imageNormalZ = place.Turned(face->normal, 2);
      face->sweepEdge = nullptr;
      if (SeenEdgeOn(face)) continue;
      SolidEdgeUse* use = face->loop;
      if (use == nullptr) continue;
      ++placedFaces;
      do {
        SolidVertex* v = use->vertex;
        for (int i = 0; i < 3; ++i) v->imagePoint[i] = place.Turned(v->point, i) * place.scale + place.offset[i];
        use->shade = std::fabs(place.Turned(v->normal, 2));  // only the depth part shades
        const int row = NcTruncCoord(v->imagePoint[1]), column = NcTruncCoord(v->imagePoint[0]);
        if (!table.Insert(use, row)) return false;
        box.minRow = std::min(box.minRow, row);
        box.maxRow = std::max(box.maxRow, row);
        box.minColumn = std::min(box.minColumn, column);
        box.maxColumn = std::max(box.maxColumn, column);
        use = use->next;
      } while (use != nullptr && use != face->loop);
    }
  return true;
}

struct ChainSteps {
  float x = 0, z = 0, shade = 0;
};

ChainSteps StepsTowards(const SolidEdgeUse* from, const SolidEdgeUse* to) {
  const float* p = ImagePoint(from);
  const float* q = ImagePoint(to);
  const float dy = q[1] - p[1];
  if (dy > -kLevelLimit && dy < kLevelLimit) return {};
  return {(q[0] - p[0]) / dy, (q[2] - p[2]) / dy, (to->shade - from->shade) / dy};
}

// Starts a boundary chain at a vertex, with x and z at the next whole row.
void StartChain(SolidEdgeUse* from, ChainSteps steps, float& x, float& z, float& shade, float& xStep,
                float& zStep, float& shadeStep) {
  const float* p = ImagePoint(from);
  const float rise = NcFirstSampleRise(p[1]);
  x = p[0] + rise * steps.x;
  z = p[2] + rise * steps.z;
  shade = from->shade;
  xStep = steps.x;
  zStep = steps.z;
  shadeStep = steps.shade;
}

void StartLeft(pedge* e, SolidEdgeUse* from, SolidEdgeUse* to) {
  e->leftStart = from;
  e->leftEnd = to;
  StartChain(from, StepsTowards(from, to), e->leftX, e->leftZ, e->leftShade, e->leftXStep,
             e->leftZStep, e->leftShadeStep);
}

void StartRight(pedge* e, SolidEdgeUse* from, SolidEdgeUse* to) {
  e->rightStart = from;
  e->rightEnd = to;
  StartChain(from, StepsTowards(from, to), e->rightX, e->rightZ, e->rightShade, e->rightXStep,
             e->rightZStep, e->rightShadeStep);
}

// A face the scan is inside, with its boundary pair and the kind of tool
// part it belongs to.
struct ActiveFace {
  SolidFace* face;
  pedge* edge;
  std::uint16_t kind;
};

// The faces the scan is inside, oldest first: their crossings go to the
// span cut newest first.
struct ActiveFaces {
  std::vector<ActiveFace> faces;

  bool Empty() const { return faces.empty(); }
  void Remove(const SolidFace* face) {
    for (auto it = faces.begin(); it != faces.end(); ++it)
      if (it->face == face) {
        faces.erase(it);
        return;
      }
  }
  void Release() {
    for (const ActiveFace& active : faces) {
      nc_fpe(active.edge, false);
      active.face->sweepEdge = nullptr;
    }
    faces.clear();
  }
};

// The face's top vertex: its boundary pair starts here.
bool AddActiveEdge(ActiveFaces& active, SolidEdgeUse* use) {
  pedge* e = nc_ape();
  if (e == nullptr) return false;
  SolidFace* face = use->face;
  face->sweepEdge = e;
  active.faces.push_back({face, e, face->owner != nullptr ? face->owner->solidType : kNcSolidCutting});
  const float* v = ImagePoint(use);
  SolidEdgeUse* previous = use->previous;
  SolidEdgeUse* next = use->next;
  const float dxP = ImagePoint(previous)[0] - v[0], dyP = ImagePoint(previous)[1] - v[1];
  const float dxN = ImagePoint(next)[0] - v[0], dyN = ImagePoint(next)[1] - v[1];
  const bool levelP = dyP > -kLevelLimit && dyP < kLevelLimit;
  const bool levelN = dyN > -kLevelLimit && dyN < kLevelLimit;
  const bool swap = (levelP && dxP > 0) || (levelN && dxN < 0) ||
                    (!levelP && !levelN && dxP / dyP > dxN / dyN);
  StartLeft(e, use, swap ? next : previous);
  StartRight(e, use, swap ? previous : next);
  e->front = face->imageNormalZ > 0.0f ? 1 : 0;
  return true;
}

SolidEdgeUse* OtherNeighbour(SolidEdgeUse* use, SolidEdgeUse* start) {
  return use->previous == start ? use->next : use->previous;
}

// A chain of the face's pair ends at this vertex: it goes on to the next.
void ContinueActiveEdge(pedge* e, SolidEdgeUse* use) {
  if (e->leftEnd == use)
    StartLeft(e, use, OtherNeighbour(use, e->leftStart));
  else if (e->rightEnd == use)
    StartRight(e, use, OtherNeighbour(use, e->rightStart));
}

// The face ends at this vertex: it leaves the scan.
void FreeActiveEdge(ActiveFaces& active, SolidEdgeUse* use) {
  SolidFace* face = use->face;
  active.Remove(face);
  nc_fpe(face->sweepEdge, false);
  face->sweepEdge = nullptr;
}

bool EndsAt(const SolidEdgeUse* use) {
  const float y = ImagePoint(use)[1];
  return ImagePoint(use->previous)[1] <= y && ImagePoint(use->next)[1] <= y;
}

// The mark of a face that ended in the bucket being processed.
pedge endedInRow{};

// A face that ends in the row leaves it: its later entries in the bucket
// are passed over. Until the bucket is done such a face holds the ended
// mark and is linked through nextActive.
bool ProcessBucket(ActiveFaces& active, pbucket_y* bucket) {
  SolidFace* ended = nullptr;
  bool added = true;
  for (SolidEdgeUse* use = bucket->first; added && use != nullptr; use = use->bucketNext) {
    SolidFace* face = use->face;
    pedge* e = face->sweepEdge;
    if (e == &endedInRow) continue;
    if (e != nullptr && EndsAt(use)) {
      FreeActiveEdge(active, use);
      face->sweepEdge = &endedInRow;
      face->nextActive = ended;
      ended = face;
    } else if (e != nullptr) {
      ContinueActiveEdge(e, use);
    } else {
      added = AddActiveEdge(active, use);
    }
  }
  for (SolidFace* face = ended; face != nullptr; face = face->nextActive) face->sweepEdge = nullptr;
  return added;
}

void AdvanceFaces(ActiveFaces& active, int rows) {
  const float n = static_cast<float>(rows);
  for (const ActiveFace& face : active.faces) {
    pedge* e = face.edge;
    e->leftX += n * e->leftXStep;
    e->leftZ += n * e->leftZStep;
    e->leftShade += n * e->leftShadeStep;
    e->rightX += n * e->rightXStep;
    e->rightZ += n * e->rightZStep;
    e->rightShade += n * e->rightShadeStep;
  }
}

// The columns of a face's crossing of the row, from its left to its right
// chain, within the grid's columns 1 to width - 1; none when last < first.
struct FaceColumns {
  int first, last;

  FaceColumns(const pedge* e, int width)
      : first(std::max(NcTruncCoord(e->leftX) + 1, 1)), last(std::min(NcTruncCoord(e->rightX), width - 1)) {}
  bool Empty() const { return last < first; }
};

// A change over a positive span, per column. A value that does not change
// across a face (a level face seen from above) needs no division: the
// zero keeps its sign, as the quotient would.
float Per(float change, float span) { return change == 0.0f ? change : change / span; }

// The step per column of a value that runs across the face's crossing from
// its left to its right chain: over this row's span, or over the next
// row's where this one is too narrow.
float StepAcross(const pedge* e, float left, float right, float leftStep, float rightStep) {
  const float span = e->rightX - e->leftX;
  if (span > kLevelLimit) return Per(right - left, span);
  const float nextSpan = (e->rightX + e->rightXStep) - (e->leftX + e->leftXStep);
  return nextSpan > kLevelLimit ? Per((right + rightStep) - (left + leftStep), nextSpan) : 0.0f;
}

// A face's crossing of the row: its columns, and its depth and shade at
// the first with their steps per column; its kind and facing are left to
// the caller. False when it crosses none of the grid's columns.
bool CrossingOf(const pedge* e, int width, NcRowCrossing& x) {
  const FaceColumns columns(e, width);
  if (columns.Empty()) return false;
  const float offset = static_cast<float>(columns.first) - e->leftX;
  x.zStep = StepAcross(e, e->leftZ, e->rightZ, e->leftZStep, e->rightZStep);
  x.z = e->leftZ + x.zStep * offset;
  x.shadeStep = StepAcross(e, e->leftShade, e->rightShade, e->leftShadeStep, e->rightShadeStep);
  x.shade = e->leftShade + x.shadeStep * offset;
  x.firstColumn = x.at = columns.first;
  x.lastColumn = columns.last;
  return true;
}

// Each active face's crossing of the row, within the grid's columns, the
// newest face first. minColumn and maxColumn receive the columns the
// crossings cover.
void BucketSweepSegments(const ActiveFaces& active, int width, std::vector<NcRowCrossing>& crossings, int& minColumn,
                         int& maxColumn) {
  minColumn = kNoVertex;
  maxColumn = -kNoVertex;
  // Written in place: the list never holds more crossings than faces.
  crossings.resize(active.faces.size());
  NcRowCrossing* out = crossings.data();
  for (auto face = active.faces.rbegin(); face != active.faces.rend(); ++face) {
    const pedge* e = face->edge;
    NcRowCrossing& x = *out;
    if (!CrossingOf(e, width, x)) continue;
    x.kind = face->kind;
    x.front = e->front != 0;
    ++out;
    minColumn = std::min(minColumn, x.firstColumn);
    maxColumn = std::max(maxColumn, x.lastColumn);
  }
  crossings.resize(static_cast<std::size_t>(out - crossings.data()));
}

// Whether a row lies within the view's material rows and the rows of the
// solids' reach.
bool MaterialRow(const ViewGraphicsContext* window, const SweepBox& box, int row) {
  return row >= window->viewRect[2] && row <= window->viewRect[3] && row >= box.minReachRow && row <= box.maxReachRow;
}

// A row of a cut where the tool is not drawn that no span of which can meet
// material: its columns show what their cells hold.
void PassRowOutsideMaterial(NcSweepPass& pass, const ActiveFaces& active, int row, std::uint8_t* pixels) {
  if (!pass.settings.drawImage && !pass.context->displayUpdates) return;
  int first = kNoVertex, last = -kNoVertex;
  for (const ActiveFace& face : active.faces) {
    const FaceColumns columns(face.edge, pass.window->gridWidth);
    if (columns.Empty()) continue;
    first = std::min(first, columns.first);
    last = std::max(last, columns.last);
  }
  if (first <= last) PassUncutRow(pass, row, first, last, pixels);
}

// Cuts the spans of one row from the cells; where the tool is not drawn, a
// row outside the material only shows what its cells hold.
bool CutRow(NcSweepPass& pass, const SweepBox& box, const ActiveFaces& active, int row, std::uint8_t* pixels) {
  const bool plainCut = pass.cutMaterial && !pass.settings.toolShown;
  if (plainCut && !MaterialRow(pass.window, box, row)) {
    PassRowOutsideMaterial(pass, active, row, pixels);
    return true;
  }
  int minColumn = 0, maxColumn = 0;
  BucketSweepSegments(active, pass.window->gridWidth, pass.crossings, minColumn, maxColumn);
  if (pass.crossings.empty()) return true;
  int first = -1, last = -1;
  const bool swept = CutSpanRow(pass, row, minColumn, maxColumn, first, last, pixels);
  if (swept && first >= 0 && pass.context->displayUpdates) RestoreToolImageRow(pass, row, first, last, pixels);
  return swept;
}

// Redraws the whole previous tool image of a view the sweep does not reach.
void EraseToolImage(NcSweepPass& pass, std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  if (pass.context->displayUpdates && window->toolFirstRow > 0) {
    const int rows = static_cast<int>(window->toolFirstColumn.size());
    for (int row = window->toolFirstRow; row <= window->toolLastRow && row < rows; ++row) {
      const int at = window->toolFirstColumn[row];
      RestoreToolImageRow(pass, row, at, at - 1, pixels);
    }
  }
  window->toolFirstRow = window->toolLastRow = 0;
}

// Redraws the rows of the previous tool image that this pass left behind.
void TrimToolImageRows(NcSweepPass& pass, std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  const int height = window->gridHeight;
  if (window->toolFirstRow > 0 && window->toolFirstRow < pass.firstToolRow && pass.context->displayUpdates)
    RestoreToolImageRows(pass, std::max(window->toolFirstRow, 0),
                         std::min(pass.firstToolRow - 1, height - 1), pixels);
  window->toolFirstRow = pass.firstToolRow;
  if (window->toolLastRow > 0 && window->toolLastRow > pass.lastToolRow && pass.context->displayUpdates)
    RestoreToolImageRows(pass, pass.lastToolRow + 1, std::min(window->toolLastRow, height - 1),
                         pixels);
  window->toolLastRow = pass.lastToolRow;
}

bool ScanSweep(NcSweepPass& pass, const Placement& place, pslist* solids) {
  ViewGraphicsContext* window = pass.window;
  const int width = window->gridWidth, height = window->gridHeight;
  std::vector<std::uint8_t>& pixels = window->rowBuffer;
  pixels.resize(static_cast<std::size_t>(std::max(width, 1)) * pass.context->image.pixelBytes);
  NcRowBuckets table;
  SweepBox box;
  std::size_t placedFaces = 0;
  if (!BuildSweepEdgeTable(place, solids, table, box, placedFaces)) {
    table.Release();
    return false;
  }
  if (box.maxRow < 0 || box.minRow >= height || box.maxColumn < 0 || box.minColumn >= width) {
    EraseToolImage(pass, pixels.data());
    table.Release();
    return true;
  }
  NcWidenRect(window->dirtyRect, box.minColumn, box.maxColumn, box.minRow, box.maxRow);
  if (pass.settings.recordRect) {
    const std::int32_t rect[4] = {box.minColumn, box.maxColumn, box.minRow, box.maxRow};
    std::copy(rect, rect + 4, window->sweepRect);
  }
  // A placed face is in the scan at most once at a time, with one crossing.
  ActiveFaces active;
  active.faces.reserve(placedFaces);
  pass.crossings.reserve(placedFaces);
  pbucket_y* bucket = table.First();
  bool swept = true;
  const bool plainCut = pass.cutMaterial && !pass.settings.toolShown;
  if (plainCut && std::isfinite(pass.settings.axialReach)) FindReachRows(solids, pass.settings.axialReach, box);
  // Without display updates the rows past the material show nothing.
  const int lastRow = plainCut && !pass.context->displayUpdates
                          ? std::min({height - 1, static_cast<int>(window->viewRect[3]), box.maxReachRow})
                          : height - 1;
  for (int row = box.minRow;;) {
    for (; swept && bucket != nullptr && bucket->row == row; bucket = bucket->next)
      swept = ProcessBucket(active, bucket);
    if (swept && row >= 1 && row < height && !active.Empty()) swept = CutRow(pass, box, active, row, pixels.data());
    if (!swept || bucket == nullptr || row >= lastRow) break;
    // Rows below the grid are not cut: go on at the next vertex.
    const int next = row < 1 ? std::min(bucket->row, 1) : row + 1;
    AdvanceFaces(active, next - row);
    row = next;
  }
  active.Release();
  table.Release();
  if (swept) TrimToolImageRows(pass, pixels.data());
  return swept;
}

bool RunSweep(NcSweepPass& pass, double x, double y, double z, double i, double j, double k,
              const float* frame, pslist* a, pslist* b, bool turning) {
  ViewGraphicsContext* window = pass.window;
  if (window == nullptr || window->cells.size() != static_cast<std::size_t>(window->gridWidth) * window->gridHeight)
    return true;
  float reference[3] = {0, 0, 0};
  if (turning) std::copy(window->turningReference, window->turningReference + 3, reference);
  if (window->flippedView) {
    x = window->gridWidth - x;
    z = -z;
    i = -i;
    k = -k;
    reference[0] = -reference[0];
    reference[2] = -reference[2];
  }
  float ownFrame[16];
  if (frame == nullptr) {
    if (!BuildAxisFrame(!turning, static_cast<float>(i), static_cast<float>(j), static_cast<float>(k),
                        reference, ownFrame))
      return true;  // no axis to sweep about: nothing to cut
    frame = ownFrame;
  }
  pslist* solids = a != nullptr ? a : b;
  pslist* tail = nullptr;
  if (a != nullptr && b != nullptr) {
    for (tail = a; tail->next != nullptr;) tail = tail->next;
    tail->next = b;
  }
  pass.viewCodes = pass.settings.drawImage && (window->viewFlags & (kViewSection | kViewTranslucent)) != 0 &&
                   pass.context->image.cellCode != nullptr;
  if (pass.viewCodes && pass.context->image.prepareShading != nullptr) pass.context->image.prepareShading(window);
  const Placement place{frame, window->viewScale,
                        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}};
  const bool swept = ScanSweep(pass, place, solids);
  if (tail != nullptr) tail->next = nullptr;
  return swept;
}

}  // namespace

NcSweepSettings NcCurrentSweepSettings(const NcCutContext& context, const ViewGraphicsContext* window) {
  NcSweepSettings settings;
  settings.rapid = context.rapid;
  settings.motionNumber = context.motion != nullptr ? static_cast<std::uint32_t>(context.motion->number) : 0;
  settings.toolShown = window != nullptr && window->toolDrawn != 0;
  settings.drawImage = context.toolImagePass;
  settings.recordRect = context.recordSweepRect;
  return settings;
}

bool SweepRasterizeWith(const NcCutContext& context, NcCutResult& found, const NcSweepSettings& settings,
                        ViewGraphicsContext* window, double x, double y, double z, double i, double j, double k,
                        const float* frame, pslist* a, pslist* b, bool turning) {
  NcSweepPass pass{context, found};
  pass.window = window;
  pass.settings = settings;
  return RunSweep(pass, x, y, z, i, j, k, frame, a, b, turning);
}

bool NcSweepToolImage(const NcCutContext& context, ViewGraphicsContext* window, double x, double y, double z,
                      double i, double j, double k, pslist* a, pslist* b, bool turning) {
  NcCutResult untouched;  // the tool image pass cuts nothing
  NcSweepPass pass{context, untouched};
  pass.window = window;
  pass.settings = NcCurrentSweepSettings(context, window);
  pass.settings.drawImage = true;
  pass.cutMaterial = false;
  return RunSweep(pass, x, y, z, i, j, k, nullptr, a, b, turning);
}
