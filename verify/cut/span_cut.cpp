#include "verify/cut/span_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "verify/grid/dexel_segments.h"

namespace {

constexpr float kThinLimit = 0.0001f;
constexpr float kFarAway = 1e30f;
// How far, in cells, a crossing's depth may stray from the surface it samples:
// the rows and columns are stepped in floats, so two sweeps of one tool
// surface (a plunge and the retract along it, a feed and the rapid back over
// it) put it a little apart. On a steep face the column's rounding counts
// as much as the face's slope makes of it.
constexpr float kDepthSlack = 0.02f;
constexpr float kColumnSlack = 0.01f;

// What one cell shows while the pass runs: the code and its depth; in a
// view that shows its cells by its own codes, the tool's nearest image
// besides.
struct CellDisplay {
  std::uint16_t code;
  float depth;
  float toolDepth = -std::numeric_limits<float>::infinity();  // below every depth a cell shows: no tool
  std::uint16_t toolCode = 0;
};

// The span between a front and a back crossing of one cell: RN, the swept
// solid's front crossing, down to RF, its back crossing.
struct SpanCut {
  float nearDepth, farDepth;
  float nearShade, farShade;
  float nearSlack,
      farSlack;        // how far each face may stray from the surface it samples
  std::uint16_t kind;  // the tool part of the front crossing
  // A span within the slack of its two faces removes nothing.
  bool Thin() const { return nearDepth - farDepth <= nearSlack + farSlack; }
};

float CrossingSlack(const NcRowCrossing& x) { return kDepthSlack + kColumnSlack * std::fabs(x.zStep); }

// The span of two crossings at the column they were stepped to.
SpanCut SpanBetween(const NcRowCrossing& front, const NcRowCrossing& back) {
  return {front.z, back.z, front.shade, back.shade, CrossingSlack(front), CrossingSlack(back), front.kind};
}

int ShadeLevel(float shade, float scale, int top) { return std::clamp(static_cast<int>(shade * scale), 0, top); }

bool IsFixtureMaterial(const Dexblock* segment, std::uint16_t classMask, std::uint16_t fixtureBits) {
  return DexIsFixture(*segment) || (segment->nearCode & classMask) == fixtureBits;
}

}  // namespace

// Kept out of the cuts' column loops, which seldom meet a fixture.
[[gnu::cold, gnu::noinline]] void NcFixtureMeets::Note(const ViewGraphicsContext* grid, int column, int row,
                                                        float farDepth, float nearDepth) {
  const float x = static_cast<float>(column), y = static_cast<float>(row);
  for (const SeenBox& box : boxes)
    if (box.grid == grid && box.low[0] <= x && x <= box.high[0] && box.low[1] <= y && y <= box.high[1] &&
        box.low[2] <= nearDepth && farDepth <= box.high[2])
      met[box.fixture] = true;
}

namespace {

// Removes spans from cells. The codes of the new faces are worked out only
// where a face is made or the tool is shown. Shown: the cut keeps what each
// cell shows for the pixels it writes; a cut that writes none (the verdict
// model's, a view's outside the tool image pass) keeps nothing of it.
template <bool kShown>
class SpanCutter {
 public:
  static constexpr bool kShows = kShown;

  SpanCutter(NcSweepPass& pass, int row, const DexRowCells& cells)
      : pass_(pass),
        found_(*pass.found),
        map_(*pass.context->colors),
        fixtureBits_(static_cast<std::uint16_t>(kDexClassFixture << map_.slotShift)),
        top_(map_.highestShade),
        cutScale_(static_cast<float>(map_.highestShade) + 0.5f),
        toolDrawn_(pass.settings.toolShown),
        viewTool_(pass.viewCodes && pass.settings.toolShown),
        probe_(pass.context->probe),
        rapid_(pass.settings.rapid),
        verdict_(pass.context->verdict),
        motionBits_(pass.settings.motionNumber << kDexTagMotionShift),
        fixtureMeets_(pass.context->fixtureMeets),
        row_(row),
        cells_(cells) {}

  // Removes the span from the cell; false when a split found no node.
  // Material that the span meets by no more than its slack is left as it
  // is and raises nothing, and no cut leaves a piece that thin behind: a
  // sweep along a surface an earlier sweep cut finds nothing to remove.
  // Inlined into the column loops, where it takes most of a cut's time.
  [[gnu::always_inline]] bool Cut(DexCell* cell, const SpanCut& span, CellDisplay& display) {
    NoteTool(span, display);
    const float rn = span.nearDepth, rf = span.farDepth;
    const float nearSlack = span.nearSlack, farSlack = span.farSlack;
    Dexblock* predecessor = nullptr;
    for (Dexblock* s = *cell; s != nullptr;) {
      const float nd = s->nearDepth, nf = s->farDepth;
      if (nd - farSlack <= rf) {
        Behind(s, span, display);
        return true;
      }
      if (nf + nearSlack >= rn) {  // the segment lies in front of the span
        ShowSegment(s, nd, display);
        predecessor = s;
        s = s->next;
        continue;
      }
      const bool fixture = IsFixtureMaterial(s, map_.slotMask, fixtureBits_);
      if (fixture && fixtureMeets_ != nullptr) [[unlikely]]
        fixtureMeets_->Note(pass_.window, cells_.ColumnOf(cell), row_, std::max(nf, rf), std::min(nd, rn));
      if (probe_) {  // the span meets the segment: what the cut would raise
        RaiseFlags(span, fixture);
        predecessor = s;
        s = s->next;
        continue;
      }
      const int newClass = NewFaceClass(span, fixture);
      const bool frontRemoved = nd <= rn + nearSlack, backRemoved = nf >= rf - farSlack;
      if (frontRemoved && backRemoved) {  // the whole segment lies in the span
        s = DexUnlinkAfter(cell, predecessor);
        ShowTool(span, display);
        RaiseFlags(span, fixture);
        continue;
      }
      if (frontRemoved) {  // the span removes the segment's front part
        s->nearDepth = rf;
        s->nearCode = DexCode(map_, CutShade(span.farShade), newClass);
        s->nearTag = (s->nearTag & kDexTagFlagMask) | motionBits_;
        if (toolDrawn_)
          ShowTool(span, display);
        else
          ShowSegment(s, nd, display);
        RaiseFlags(span, fixture);
        return true;
      }
      if (!backRemoved) return Split(s, span, newClass, fixture, display);
      ShowSegment(s, nd, display);  // the span removes its back part
      s->farDepth = rn;
      s->farCode = DexCode(map_, CutShade(span.nearShade), newClass);
      s->farTag = (s->farTag & kDexTagFlagMask) | motionBits_;
      RaiseFlags(span, fixture);
      predecessor = s;
      s = s->next;
    }
    return true;
  }

  // The tool image where the cell is empty, or where the tool image pass
  // leaves the material alone: the tool shows where it is nearest.
  void ShowToolOnly(const SpanCut& span, CellDisplay& display) const {
    NoteTool(span, display);
    if (toolDrawn_ && span.nearDepth > display.depth) {
      display.code = ToolCode(span);
      display.depth = span.nearDepth;
    }
  }

  // The code a cell shows once the pass is done with it. Where the view
  // shows its cells by its own codes: the view's code, or the tool's image
  // where the tool lies in front of what that code shows.
  std::uint16_t Shown(const DexCell& cell, int column, int row, const CellDisplay& display) const {
    if (!pass_.viewCodes) return display.code;
    float depth;
    const std::uint16_t code = pass_.context->image.cellCode(pass_.window, cell.First(), column, row, &depth);
    return display.toolDepth > depth ? display.toolCode : code;
  }

 private:
  int CutShade(float shade) const { return ShadeLevel(shade, cutScale_, top_); }

  // Keeps the tool's nearest image over the cell where the view shows its
  // cells by its own codes; the pairs come front to back.
  void NoteTool(const SpanCut& span, CellDisplay& display) const {
    if (kShown && viewTool_ && span.nearDepth > display.toolDepth) {
      display.toolDepth = span.nearDepth;
      display.toolCode = ToolCode(span);
    }
  }

  std::uint16_t ToolCode(const SpanCut& span) const {
    // The parts of the tool that do not cut show in the fixture's colours.
    const int toolClass = span.kind == kNcSolidCutting ? kDexClassTool : kDexClassFixture;
    return DexCode(map_, ShadeLevel(span.nearShade, static_cast<float>(top_), top_), toolClass);
  }

  int NewFaceClass(const SpanCut& span, bool fixture) const {
    return ErrorFace(span, fixture) ? kDexClassErrorCut : map_.cutColorSlot;
  }

  // Whether the cut of the span is an error: as the verdict decided the
  // motion's errors where it did, else by the span's own kind.
  bool ErrorFace(const SpanCut& span, bool fixture) const {
    const NcCutResult* verdict = verdict_;
    if (verdict == nullptr) return fixture || span.kind != kNcSolidCutting || rapid_;
    return (fixture && verdict->fixtureCut) || (rapid_ && verdict->rapidCut) ||
           (span.kind == kNcSolidHolder && verdict->holderHit) ||
           (span.kind == kNcSolidAboveFlute && verdict->aboveFlute);
  }

  // The span lies inside the segment: the segment splits in two. Inlined
  // with the cut, so that the span's values stay out of memory.
  [[gnu::always_inline]] bool Split(Dexblock* s, const SpanCut& span, int newClass, bool fixture,
                                    CellDisplay& display) {
    Dexblock* back = nc_adex();
    if (back == nullptr) return false;
    back->next = s->next;
    back->nearDepth = span.farDepth;
    back->nearCode = DexCode(map_, CutShade(span.farShade), newClass);
    back->nearTag = (s->nearTag & kDexTagFixture) | kDexTagBuilt | motionBits_;
    back->farDepth = s->farDepth;
    back->farCode = s->farCode;
    back->farTag = s->farTag & ~kDexTagFlagMask;
    s->next = back;
    s->farDepth = span.nearDepth;
    s->farCode = DexCode(map_, CutShade(span.nearShade), newClass);
    s->farTag = (s->farTag & kDexTagFlagMask) | motionBits_;
    ShowSegment(s, s->nearDepth, display);
    RaiseFlags(span, fixture);
    return true;
  }

  void Behind(const Dexblock* s, const SpanCut& span, CellDisplay& display) const {
    if (!kShown) return;
    if (toolDrawn_)
      ShowTool(span, display);
    else
      ShowSegment(s, s->nearDepth, display);
  }

  void ShowTool(const SpanCut& span, CellDisplay& display) const {
    if (kShown && toolDrawn_ && display.depth < span.nearDepth) {
      display.code = ToolCode(span);
      display.depth = span.nearDepth;
    }
  }

  static void ShowSegment(const Dexblock* s, float nearDepth, CellDisplay& display) {
    if (kShown && display.depth < nearDepth) {
      display.code = s->nearCode;
      display.depth = nearDepth;
    }
  }

  void RaiseFlags(const SpanCut& span, bool fixture) const {
    if (verdict_ != nullptr) return;  // the verdict model raised the motion's errors
    if (span.kind == kNcSolidHolder)
      found_.holderHit = true;
    else if (span.kind == kNcSolidAboveFlute)
      found_.aboveFlute = true;
    if (fixture) found_.fixtureCut = true;
    if (rapid_) found_.rapidCut = true;
  }

  NcSweepPass& pass_;
  NcCutResult& found_;
  const ColorMap& map_;
  const std::uint16_t fixtureBits_;
  const int top_;
  const float cutScale_;
  const bool toolDrawn_;
  const bool viewTool_;  // the tool's image is drawn over the view's own codes
  const bool probe_;
  const bool rapid_;
  const NcCutResult* const verdict_;
  const std::uint32_t motionBits_;
  NcFixtureMeets* const fixtureMeets_;
  const int row_;
  const DexRowCells& cells_;  // the row's, where a cell's column is found
};

// The crossings of a row in the order in which they join the scan. Of two
// equally deep crossings the one that joined later is taken. The columns
// are visited left to right; the crossings over the current one are kept
// in join order.
class RowCrossings {
 public:
  RowCrossings(std::vector<NcRowCrossing>& list, std::vector<NcRowCrossing*>& covering)
      : list_(list), covering_(covering) {
    covering_.clear();
  }

  // What covers a column: how many front and back crossings.
  struct Cover {
    int fronts = 0, backs = 0;
  };

  // Steps the crossings that cover the column on to it, one column at a time
  // as the scan does. Columns come in ascending order.
  Cover StepTo(int column) {
    std::size_t kept = 0;
    for (NcRowCrossing* x : covering_)
      if (x->lastColumn >= column) covering_[kept++] = x;
    covering_.resize(kept);
    for (; joined_ < list_.size() && list_[joined_].firstColumn <= column; ++joined_)
      if (list_[joined_].lastColumn >= column) covering_.push_back(&list_[joined_]);
    Cover cover;
    for (NcRowCrossing* covered : covering_) {
      NcRowCrossing& x = *covered;
      for (; x.at < column; ++x.at) {
        x.z += x.zStep;
        x.shade += x.shadeStep;
      }
      if (x.front)
        ++cover.fronts;
      else
        ++cover.backs;
    }
    return cover;
  }

  // The crossing of a facing over the column last stepped to with the
  // greatest depth below a bound; of equal ones, the one that joined last.
  const NcRowCrossing* Next(bool front, float bound) const {
    const NcRowCrossing* best = nullptr;
    for (std::size_t i = covering_.size(); i-- > 0;) {
      const NcRowCrossing& x = *covering_[i];
      if (x.front == front && x.z < bound && (best == nullptr || x.z > best->z)) best = &x;
    }
    return best;
  }

 private:
  std::vector<NcRowCrossing>& list_;
  std::vector<NcRowCrossing*>& covering_;
  std::size_t joined_ = 0;  // list_ entries whose first column has been reached
};

// The least depth of the back crossings over each column from `first` to
// `last`, stepped as RowCrossings::StepTo steps them; kFarAway where none is.
void LeastBackDepths(const std::vector<NcRowCrossing>& crossings, int first, int last, std::vector<float>& depths) {
  depths.assign(static_cast<std::size_t>(last - first + 1), kFarAway);
  for (const NcRowCrossing& x : crossings) {
    if (x.front || x.firstColumn > last) continue;
    float z = x.z;
    int c = x.firstColumn;
    for (; c < first; ++c) z += x.zStep;
    for (const int end = std::min(x.lastColumn, last); c <= end; ++c, z += x.zStep)
      depths[c - first] = std::min(depths[c - first], z);
  }
}

// The widest depths about a span, from `least` to `greatest`, that hold
// no material of a cell: no segment lies between behind and front but the
// near part of those that reach above `least` by less than `tolerance`.
// False when a segment meets the span more.
inline bool FreeDepthsAbout(const DexCell& cell, float least, float greatest, float tolerance, float& behind,
                            float& front) {
  behind = -kFarAway;
  front = kFarAway;
  for (const Dexblock* s = cell.First(); s != nullptr; s = s->next) {
    if (!(s->nearDepth - tolerance >= least)) {  // it and all behind it
      behind = s->nearDepth;
      return true;
    }
    if (!(s->farDepth >= greatest)) return false;
    front = s->farDepth;
  }
  return true;
}

// Whether no segment of the cell meets the depths from `least` to
// `greatest`: each lies wholly in front of them or wholly behind. The cut
// of such a cell changes nothing and shows its first segment.
bool ClearOfSpans(const DexCell& cell, float least, float greatest) {
  float behind, front;
  return FreeDepthsAbout(cell, least, greatest, kThinLimit, behind, front);
}

// The row's crossings in the order in which they join the scan: by first
// column, and within a column the face that joined the scan last first, as
// the column buckets took them up.
std::vector<NcRowCrossing>& JoinOrder(NcSweepPass& pass) {
  const std::vector<NcRowCrossing>& found = pass.crossings;
  // A key per crossing: its first column (at least 1) over its place from
  // the end of the list.
  std::vector<std::uint64_t>& keys = pass.joinOrder;
  keys.clear();
  const std::uint32_t count = static_cast<std::uint32_t>(found.size());
  for (std::uint32_t i = 0; i < count; ++i)
    keys.push_back(static_cast<std::uint64_t>(found[i].firstColumn) << 32 | (count - 1 - i));
  std::sort(keys.begin(), keys.end());
  pass.joined.clear();
  for (const std::uint64_t key : keys) pass.joined.push_back(found[count - 1 - static_cast<std::uint32_t>(key)]);
  return pass.joined;
}

// What a cell shows where no span meets it: its first segment's near face
// within the view's material, else the background; the view's own code
// where the view shows its cells by those.
std::uint16_t UncutCode(const NcSweepPass& pass, const Dexblock* head, int column, int row) {
  const ViewGraphicsContext* window = pass.window;
  if (column < window->viewRect[0] || column > window->viewRect[1]) head = nullptr;
  if (pass.viewCodes) {
    float depth;
    return pass.context->image.cellCode(window, head, column, row, &depth);
  }
  return head != nullptr ? head->nearCode : pass.context->image.backgroundCode;
}

void StoreCode(std::uint8_t* pixel, std::uint16_t code, int bytes) {
  if (bytes == 1)
    *pixel = static_cast<std::uint8_t>(code);  // a palette pixel is the code itself
  else
    StorePixelColor(pixel, code, 0);
}

// Cuts the pairs of crossings over column c from its cell, front to back;
// false when a split found no node.
template <class Cutter>
bool CutColumn(RowCrossings& crossings, Cutter& cutter, DexCell* cell, int c, bool cutMaterial,
               CellDisplay& display) {
  // Each pair takes at least one front and one back crossing.
  const RowCrossings::Cover cover = crossings.StepTo(c);
  const Dexblock* head = cell->First();
  if (!cutMaterial && head != nullptr) display.depth = head->nearDepth;
  float frontBound = kFarAway, backBound = kFarAway;
  for (int pairs = std::min(cover.fronts, cover.backs); pairs > 0; --pairs) {
    const NcRowCrossing* front = crossings.Next(true, frontBound);
    const NcRowCrossing* back = crossings.Next(false, backBound);
    if (front == nullptr || back == nullptr) break;
    frontBound = front->z;
    backBound = back->z;
    if (front->z - back->z <= kThinLimit) continue;
    const SpanCut span = SpanBetween(*front, *back);
    if (*cell == nullptr || !cutMaterial)
      cutter.ShowToolOnly(span, display);
    else if (!span.Thin() && !cutter.Cut(cell, span, display))
      return false;
  }
  return true;
}

// A range of depths, from `least` to `greatest`.
struct DepthRange {
  float least, greatest;
};

// How far a depth stepped `steps` times by zStep may stray from its
// straight line through the depths `from` and `to`.
double SteppingRounding(float zStep, int steps, double from, double to) {
  constexpr double kRoundingPerStep = 0x1p-23;
  return zStep == 0.0f ? 0.0 : steps * kRoundingPerStep * (std::max(std::fabs(from), std::fabs(to)) + 1.0);
}

// The bound of a crossing's depths that counts, stepped by zStep over its
// columns with float rounding allowed for (twice the most that one float
// addition can be off, relative to the largest depth on the way, per
// step): the least of a back crossing, the greatest of a front one. A
// level crossing keeps its depth.
float SteppedBound(const NcRowCrossing& x) {
  if (x.zStep == 0.0f) return x.z;
  const int steps = x.lastColumn - x.firstColumn;
  const double end = x.z + static_cast<double>(steps) * x.zStep;
  const double rounding = SteppingRounding(x.zStep, steps, x.z, end);
  return x.front ? static_cast<float>(std::max<double>(x.z, end) + rounding)
                 : static_cast<float>(std::min<double>(x.z, end) - rounding);
}

// The depths that the row's crossings span at any column: no back crossing
// goes below `least`, no front one above `greatest`.
DepthRange RowSpannedDepths(const std::vector<NcRowCrossing>& crossings) {
  DepthRange row{kFarAway, -kFarAway};
  for (const NcRowCrossing& x : crossings) {
    const float bound = SteppedBound(x);
    if (!x.front)
      row.least = std::min(row.least, bound);
    else if (!(bound <= row.greatest))  // an undefined depth bounds nothing
      row.greatest = bound;
  }
  return row;
}

// The columns of a plain cut (the tool not drawn) whose first segment lies
// in front of the row's deepest back crossing: only these can hold a pair.
struct Candidates {
  int first = 0, last = -1;
};

Candidates FindCandidates(const DexRowCells& cells, int first, int last, float reach) {
  Candidates found;
  int c = first;
  while (c <= last && !(cells[c].FrontDepth() - kThinLimit >= reach)) ++c;
  if (c > last) return found;
  found.first = c;
  for (found.last = last; !(cells[found.last].FrontDepth() - kThinLimit >= reach);) --found.last;
  return found;
}

// Whether every span of the row lies in front of its nearest material,
// where the grid's row depth bound holds.
bool RowInFrontOfMaterial(const ViewGraphicsContext* window, int row, float leastBack) {
  const bool bounded = window->materialBounded != 0 && row < static_cast<int>(window->rowNearDepth.size());
  return bounded && leastBack > window->rowNearDepth[row];
}

// Whether every segment of the cell lies at or behind `behind` or at or in
// front of `front`.
bool FreeBetween(const DexCell& cell, double behind, float front) {
  for (const Dexblock* s = cell.First(); s != nullptr; s = s->next)
    if (!(s->farDepth >= front)) return s->nearDepth <= behind;  // those behind it lie farther still
  return true;
}

// Whether the row's spans over the free run's columns within first..last
// leave the run's cells as they are: no front crossing is nearer than the
// run's front, and no back crossing there lies above its behind line by
// as much as the least slack (material a span meets by no more than its
// slack is not cut), with room for float rounding. A back crossing's depth
// is stepped column by column from the column it starts at, so it strays
// from its straight line by the rounding of those steps; the behind line
// is straight too, so their ends tell.
bool SpansWithinRun(const DexFreeRun& run, const std::vector<NcRowCrossing>& crossings, int first, int last,
                    float greatest) {
  if (!(run.front >= greatest)) return false;
  const int a = std::max(first, run.first), b = std::min(last, run.last);
  for (const NcRowCrossing& x : crossings) {
    if (x.front || x.lastColumn < a || x.firstColumn > b) continue;
    const int from = std::max(a, x.at), to = std::min(b, x.lastColumn);
    const double zFrom = x.z + static_cast<double>(from - x.at) * x.zStep;
    const double zTo = x.z + static_cast<double>(to - x.at) * x.zStep;
    const double clearance =
        std::min(zFrom - run.BehindAt(from), zTo - run.BehindAt(to)) - SteppingRounding(x.zStep, to - x.at, zFrom, zTo);
    const double allowance = kDepthSlack - 0x1p-20 * (std::max(std::fabs(zFrom), std::fabs(zTo)) + 1.0);
    if (!(clearance > -allowance)) return false;
  }
  return true;
}

// The least float at or above a value.
float FloatAtOrAbove(double value) {
  const float rounded = static_cast<float>(value);
  return rounded >= value ? rounded : std::nextafter(rounded, kFarAway);
}

// The behind line of a free run: through the nearest material behind the
// spans (`behinds`, by column from rowFirst) at the first and last of its
// columns that have some, raised to lie at or in front of it in every
// column between.
void FitBehindLine(const std::vector<float>& behinds, int rowFirst, DexFreeRun& run) {
  const auto behindAt = [&](int c) { return behinds[static_cast<std::size_t>(c - rowFirst)]; };
  int firstColumn = run.first, lastColumn = run.last;
  while (firstColumn <= lastColumn && !(behindAt(firstColumn) > -kFarAway)) ++firstColumn;
  while (lastColumn > firstColumn && !(behindAt(lastColumn) > -kFarAway)) --lastColumn;
  run.behind = -kFarAway;
  run.behindStep = 0.0f;
  if (firstColumn > lastColumn) return;
  if (lastColumn > firstColumn)
    run.behindStep = (behindAt(lastColumn) - behindAt(firstColumn)) / static_cast<float>(lastColumn - firstColumn);
  // The step held apart from the run: the loop reads no float it may write.
  const double step = run.behindStep;
  double highest = -kFarAway;
  for (int c = firstColumn; c <= lastColumn; ++c)
    if (behindAt(c) > -kFarAway) highest = std::max(highest, behindAt(c) - step * c);
  run.behind = FloatAtOrAbove(highest);
}

// The longest run of the columns first..last whose cells hold no material
// about the spans over them, with the depths free in all of them; none
// (last below first) when no cell is free.
DexFreeRun LongestFreeRun(NcSweepPass& pass, const DexRowCells& cells, int first, int last, float greatest) {
  std::vector<float>& leastBack = pass.leastBackDepths;
  LeastBackDepths(pass.crossings, first, last, leastBack);
  std::vector<float>& behinds = pass.freeBehinds;
  behinds.resize(leastBack.size());
  DexFreeRun longest, current;
  for (int c = first; c <= last; ++c) {
    float& behind = behinds[static_cast<std::size_t>(c - first)];
    float front;
    // Material a span meets by less than its slack is not cut: a cell
    // holding such is free, well within the slack that SpansWithinRun allows.
    if (!FreeDepthsAbout(cells[c], leastBack[c - first], greatest, 0.5f * kDepthSlack, behind, front)) continue;
    if (current.last == c - 1 && current.last >= current.first) {
      current.last = c;
      current.front = std::min(current.front, front);
      continue;
    }
    // A run ends: the first of the longest is kept.
    if (current.last - current.first > longest.last - longest.first) longest = current;
    current = {c, c, 0.0f, 0.0f, front};
  }
  if (current.last - current.first > longest.last - longest.first) longest = current;
  if (longest.last >= longest.first) FitBehindLine(behinds, first, longest);
  return longest;
}

// Grows a free run over the neighbouring columns within first..last whose
// cells are free at its depths.
DexFreeRun GrowFreeRun(const DexRowCells& cells, DexFreeRun run, int first, int last) {
  while (run.first > first && FreeBetween(cells[run.first - 1], run.BehindAt(run.first - 1), run.front)) --run.first;
  while (run.last < last && FreeBetween(cells[run.last + 1], run.BehindAt(run.last + 1), run.front)) ++run.last;
  return run;
}

// Asks for the cells of a row beside its free run about the columns
// first..last, a little wider as an outline's next row may reach farther:
// the cut of the row above reads them next, and the cells of neighbouring
// rows lie a row's length apart, where the processor does not look ahead
// by itself.
void PrefetchRow(const DexRows& grid, int row, int first, int last) {
  if (row >= grid.Height()) return;
  constexpr int kCellsPerLine = 64 / static_cast<int>(sizeof(DexCell));
  first = std::max(first - 2 * kCellsPerLine, 0);
  last = std::min(last + 2 * kCellsPerLine, grid.Width() - 1);
  const auto cells = grid.RowCellsToRead(row);
  const DexFreeRun* run = grid.FreeRun(row);
  for (int c = first; c <= last + kCellsPerLine; c += kCellsPerLine) {
    if (run != nullptr && c >= run->first && c <= run->last) c = run->last;
    __builtin_prefetch(&cells[std::min(c, last)]);
  }
}

// The plain cut of a row's columns, taken in ascending runs: a cell that
// is empty, or whose segments each lie wholly behind every back crossing
// over it or wholly in front of every front one, keeps its material.
template <class Cutter>
class PlainRowCut {
 public:
  PlainRowCut(NcSweepPass& pass, Cutter& cutter, int row, const DexRowCells& cells, const DepthRange& spanned,
              std::uint8_t* pixels)
      : pass_(pass), cutter_(cutter), row_(row), cells_(cells), spanned_(spanned), pixels_(pixels) {}

  // Cuts the columns first..last; false, with the column where a split
  // found no node, when one did not.
  bool Columns(int first, int last, int& failedColumn) {
    if (first > last) return true;
    const Candidates candidates = FindCandidates(cells_, first, last, spanned_.least);
    if (candidates.first > candidates.last) return true;
    if (StepSingleCrossings(candidates.first, candidates.last)) return SingleSpanColumns(failedColumn);
    std::vector<float>& leastBack = pass_.leastBackDepths;
    LeastBackDepths(pass_.crossings, candidates.first, candidates.last, leastBack);
    for (int c = candidates.first; c <= candidates.last; ++c) {
      DexCell* cell = &cells_[c];
      if (ClearOfSpans(*cell, leastBack[c - candidates.first], spanned_.greatest)) continue;
      if (!crossings_) crossings_.emplace(JoinOrder(pass_), pass_.covering);
      CellDisplay display{cell->First()->nearCode, -kFarAway};
      if (!CutColumn(*crossings_, cutter_, cell, c, true, display)) {
        failedColumn = c;
        return false;
      }
      Show(c, display);
    }
    return true;
  }

 private:
  // Takes the crossings over the columns first..last, the fronts and the
  // backs each in column order, to be stepped on as RowCrossings::StepTo
  // would; false as soon as two fronts or two backs cover one column.
  bool StepSingleCrossings(int first, int last) {
    std::vector<NcSteppedCrossing>& fronts = pass_.singleFronts;
    std::vector<NcSteppedCrossing>& backs = pass_.singleBacks;
    fronts.resize(pass_.crossings.size());
    backs.resize(pass_.crossings.size());
    std::size_t frontCount = 0, backCount = 0;
    for (const NcRowCrossing& x : pass_.crossings) {
      if (x.firstColumn > last || x.lastColumn < first) continue;
      const NcSteppedCrossing stepped(x, first, last, CrossingSlack(x));
      if (!(x.front ? InsertApart(fronts, frontCount, stepped) : InsertApart(backs, backCount, stepped))) return false;
    }
    fronts.resize(frontCount);
    backs.resize(backCount);
    return true;
  }

  // Inserts the crossing among the `count` taken, in column order; false
  // when it covers a column one of them covers.
  static bool InsertApart(std::vector<NcSteppedCrossing>& taken, std::size_t& count, const NcSteppedCrossing& x) {
    std::size_t at = count;
    for (; at > 0 && taken[at - 1].first > x.first; --at) taken[at] = taken[at - 1];
    if ((at > 0 && taken[at - 1].last >= x.first) || (at < count && x.last >= taken[at + 1].first)) return false;
    taken[at] = x;
    ++count;
    return true;
  }

  // The cut where one front and one back crossing at most cover each
  // column, as taken by StepSingleCrossings: the two make the column's
  // only span. The columns come in ascending order, a stretch covered by
  // one front and one back at a time.
  bool SingleSpanColumns(int& failedColumn) {
    std::vector<NcSteppedCrossing>& fronts = pass_.singleFronts;
    std::vector<NcSteppedCrossing>& backs = pass_.singleBacks;
    for (std::size_t i = 0, j = 0; i < fronts.size() && j < backs.size();) {
      // Stepped in registers over the stretch, kept for the next.
      NcSteppedCrossing front = fronts[i], back = backs[j];
      const int from = std::max(front.first, back.first), to = std::min(front.last, back.last);
      if (from <= to) {
        front.StepTo(from);
        back.StepTo(from);
        for (int c = from;; ++c) {
          if (!CutSingleSpan(c, front, back)) {
            failedColumn = c;
            return false;
          }
          if (c == to) break;
          front.Step();
          back.Step();
        }
        fronts[i] = front;
        backs[j] = back;
      }
      if (front.last <= back.last)
        ++i;
      else
        ++j;
    }
    return true;
  }

  // Cuts the span of the front and the back crossing, stepped on to
  // column c, from its cell; false when a split found no node.
  [[gnu::always_inline]] bool CutSingleSpan(int c, const NcSteppedCrossing& front, const NcSteppedCrossing& back) {
    if (!(front.z < kFarAway) || !(back.z < kFarAway)) return true;
    DexCell* cell = &cells_[c];
    if (front.z - back.z <= kThinLimit) return true;
    // An empty cell has nothing to cut. Unshown, the cut itself passes
    // over a cell clear of the span as quickly as this test would.
    if (cell->Empty() || (Cutter::kShows && ClearOfSpans(*cell, back.z, spanned_.greatest))) return true;
    const SpanCut span{front.z, back.z, front.shade, back.shade, front.slack, back.slack, front.kind};
    if (span.Thin()) return true;
    CellDisplay display{cell->First()->nearCode, -kFarAway};
    if (!cutter_.Cut(cell, span, display)) return false;
    Show(c, display);
    return true;
  }

  void Show(int c, const CellDisplay& display) const {
    if (!Cutter::kShows || !pass_.settings.drawImage) return;
    const int bytes = pass_.context->image.pixelBytes;
    StoreCode(pixels_ + static_cast<std::size_t>(c) * bytes, cutter_.Shown(cells_[c], c, row_, display), bytes);
  }

  NcSweepPass& pass_;
  Cutter& cutter_;
  const int row_;
  const DexRowCells& cells_;
  const DepthRange& spanned_;
  std::uint8_t* pixels_;
  std::optional<RowCrossings> crossings_;  // put in join order at the first cell that needs them
};

// A cut where the tool is not drawn. Cells beyond the view's material are
// empty. The row's free run, where the spans lie within its depths, is
// passed over unread; the cut then finds the run again about its spans.
// False, with the column where a split found no node, when one did not.
template <class Cutter>
bool CutPlainRow(NcSweepPass& pass, Cutter& cutter, int row, const DexRowCells& cells, int minColumn, int maxColumn,
                 int& failedColumn, std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  const int bytes = pass.context->image.pixelBytes;
  if (pass.settings.drawImage)
    for (int c = minColumn; c <= maxColumn; ++c)
      StoreCode(pixels + static_cast<std::size_t>(c) * bytes, UncutCode(pass, cells[c], c, row), bytes);
  const DepthRange spanned = RowSpannedDepths(pass.crossings);
  if (RowInFrontOfMaterial(window, row, spanned.least)) return true;
  const int first = std::max<int>(minColumn, window->viewRect[0]), last = std::min<int>(maxColumn, window->viewRect[1]);
  if (first > last) return true;
  PrefetchRow(window->cells, row + 2, first, last);
  PlainRowCut<Cutter> cut(pass, cutter, row, cells, spanned, pixels);
  const DexFreeRun* run = window->cells.FreeRun(row);
  if (run != nullptr && run->first <= last && run->last >= first &&
      SpansWithinRun(*run, pass.crossings, first, last, spanned.greatest)) {
    const DexFreeRun passed = *run;
    if (!cut.Columns(first, std::min(last, passed.first - 1), failedColumn) ||
        !cut.Columns(std::max(first, passed.last + 1), last, failedColumn))
      return false;
    window->cells.SetFreeRun(row, GrowFreeRun(cells, passed, first, last));
    return true;
  }
  if (!cut.Columns(first, last, failedColumn)) return false;
  if (!pass.settings.findFreeRuns) return true;
  if (const DexFreeRun found = LongestFreeRun(pass, cells, first, last, spanned.greatest); found.last >= found.first)
    window->cells.SetFreeRun(row, found);
  return true;
}

// The row memory a pass leaves to the next on its thread.
thread_local NcSweepRowMemory spareRowMemory;

}  // namespace

NcSweepPass::NcSweepPass(const NcCutContext& cutContext, NcCutResult& cutFound)
    : NcSweepRowMemory(std::move(spareRowMemory)), context(&cutContext), found(&cutFound) {}

NcSweepPass::~NcSweepPass() { spareRowMemory = std::move(static_cast<NcSweepRowMemory&>(*this)); }

bool CutSpanRow(NcSweepPass& pass, int row, int minColumn, int maxColumn, int& firstColumn, int& lastColumn,
                std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  const DexRowCells cells = window->cells.RowCellsToCarve(row);
  minColumn = std::max(minColumn, 1);
  maxColumn = std::min(maxColumn, window->gridWidth - 1);
  firstColumn = lastColumn = -1;
  if (maxColumn < minColumn) return true;
  firstColumn = minColumn;
  if (pass.cutMaterial && !pass.settings.toolShown) {
    lastColumn = maxColumn;
    if (!pass.settings.drawImage) {
      SpanCutter<false> unshown(pass, row, cells);
      return CutPlainRow(pass, unshown, row, cells, minColumn, maxColumn, lastColumn, pixels);
    }
    SpanCutter<true> cutter(pass, row, cells);
    return CutPlainRow(pass, cutter, row, cells, minColumn, maxColumn, lastColumn, pixels);
  }
  SpanCutter<true> cutter(pass, row, cells);
  RowCrossings crossings(JoinOrder(pass), pass.covering);
  const int bytes = pass.context->image.pixelBytes;
  const std::uint16_t background = pass.context->image.backgroundCode;
  for (int c = minColumn; c <= maxColumn; ++c) {
    DexCell* cell = &cells[c];
    CellDisplay display{*cell != nullptr ? cell->First()->nearCode : background, -kFarAway};
    lastColumn = c;
    if (!CutColumn(crossings, cutter, cell, c, pass.cutMaterial, display)) return false;
    if (pass.settings.drawImage)
      StoreCode(pixels + static_cast<std::size_t>(c) * bytes, cutter.Shown(*cell, c, row, display), bytes);
  }
  return true;
}

void PassUncutRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn, std::uint8_t* pixels) {
  const ViewGraphicsContext* window = pass.window;
  const NcViewImage& image = pass.context->image;
  if (pass.settings.drawImage) {
    if (row < window->viewRect[2] || row > window->viewRect[3]) {
      image.fillBackground(pixels, firstColumn, lastColumn);
    } else {
      const int bytes = image.pixelBytes;
      const auto cells = pass.window->cells.RowCellsToRead(row);
      for (int c = firstColumn; c <= lastColumn; ++c)
        StoreCode(pixels + static_cast<std::size_t>(c) * bytes, UncutCode(pass, cells[c], c, row), bytes);
    }
  }
  if (pass.context->displayUpdates) RestoreToolImageRow(pass, row, firstColumn, lastColumn, pixels);
}

void RestoreToolImageRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn, std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  const NcViewImage& image = pass.context->image;
  if (row < 0 || row >= static_cast<int>(window->toolFirstColumn.size())) return;
  if (pass.firstToolRow < 0) pass.firstToolRow = row;
  pass.lastToolRow = row;
  const int width = window->gridWidth;
  int writeFirst = firstColumn, writeLast = lastColumn;
  const int oldFirst = window->toolFirstColumn[row], oldLast = std::min(window->toolLastColumn[row], width - 1);
  if (oldFirst >= 1 && oldFirst < firstColumn) {
    if (pass.settings.drawImage)
      image.shadeCellRow(window, row, oldFirst, firstColumn - 1, pixels + oldFirst * image.pixelBytes);
    writeFirst = oldFirst;
  }
  if (oldLast >= 1 && oldLast > lastColumn) {
    const int from = std::max(lastColumn + 1, 0);
    if (pass.settings.drawImage) image.shadeCellRow(window, row, from, oldLast, pixels + from * image.pixelBytes);
    writeLast = oldLast;
  }
  window->toolFirstColumn[row] = firstColumn;
  window->toolLastColumn[row] = lastColumn;
  if (pass.settings.drawImage && writeFirst >= 0 && writeLast >= writeFirst)
    image.writeRow(window, writeLast - writeFirst + 1, pixels + writeFirst * image.pixelBytes, writeFirst, row);
}

void RestoreToolImageRows(const NcSweepPass& pass, int firstRow, int lastRow, std::uint8_t* pixels) {
  ViewGraphicsContext* window = pass.window;
  if (!pass.settings.drawImage || !pass.settings.toolShown) return;
  const NcViewImage& image = pass.context->image;
  const int rows = std::min<int>(window->gridHeight, static_cast<int>(window->toolFirstColumn.size()));
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, rows - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    const int first = std::max(window->toolFirstColumn[row], 0);
    const int last = std::min(window->toolLastColumn[row], window->gridWidth - 1);
    if (window->toolLastColumn[row] < 0 || window->toolFirstColumn[row] > window->gridWidth - 1 || last < first)
      continue;
    image.shadeCellRow(window, row, first, last, pixels);
    image.writeRow(window, last - first + 1, pixels, first, row);
    window->toolFirstColumn[row] = window->toolLastColumn[row] = 0;
  }
}
