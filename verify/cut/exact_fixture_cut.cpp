#include "verify/cut/exact_fixture_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/arc_steps.h"
#include "engine/engine_state.h"  // the solid types
#include "engine/mill_tool_solid.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "verify/grid/image_transform.h"

namespace {

// How far, in cells, the exact check draws the tool in: the float slack
// across a surface that the grids' sweeps take, so that a motion along a
// fixture's face, or a flat bottom on its top, finds nothing.
constexpr float kExactSlack = 0.02f;
// How far, in cells, the chords of the cutting part's outline may fall
// inside its arcs: well within the slack.
constexpr float kOutlineSag = 0.001f;
// How far off its plane, over its size, a face's corner may lie, and how
// far a corner may turn against the others, for the face to be taken.
constexpr double kFlatShare = 1e-5;

using Corners = std::vector<double>;

// Whether the corners (x, y, z each) make a flat convex polygon: all lie
// on one plane and every corner turns the same way about its normal.
bool FlatAndConvex(const Corners& corners) {
  const std::size_t count = corners.size() / 3;
  if (count < 3) return false;
  double normal[3] = {0, 0, 0}, size = 0.0;
  for (std::size_t i = 0; i < count; ++i) {  // Newell's normal
    const double* p = &corners[3 * i];
    const double* q = &corners[3 * ((i + 1) % count)];
    normal[0] += (p[1] - q[1]) * (p[2] + q[2]);
    normal[1] += (p[2] - q[2]) * (p[0] + q[0]);
    normal[2] += (p[0] - q[0]) * (p[1] + q[1]);
    for (int k = 0; k < 3; ++k) size = std::max(size, std::fabs(p[k] - corners[k]));
  }
  const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  if (!(length > 0.0) || !(size > 0.0)) return false;
  for (double& n : normal) n /= length;
  const double slack = kFlatShare * size;
  for (std::size_t i = 0; i < count; ++i) {
    const double* p = &corners[3 * i];
    const double* q = &corners[3 * ((i + 1) % count)];
    const double* r = &corners[3 * ((i + 2) % count)];
    double off = 0.0, turn = 0.0;
    for (int k = 0; k < 3; ++k) {
      off += (p[k] - corners[k]) * normal[k];
      const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      turn += ((q[k1] - p[k1]) * (r[k2] - q[k2]) - (q[k2] - p[k2]) * (r[k1] - q[k1])) * normal[k];
    }
    if (std::fabs(off) > slack || turn < -slack * size) return false;
  }
  return true;
}

// The corners of the cutting part's outline in the (radius, height)
// half-plane, its arcs in chords within kOutlineSag cells; none when the
// outline cannot be made.
std::vector<double> CuttingOutline(const NcVerdictModel& model, const ClTool* tool) {
  const NcPartEnds ends = NcEndsOfPart(tool->toolSolid);
  ClCutter cutter = *tool->cutter;
  cutter.H = cutter.H2 = ends.high;  // the cutting part's own top, below any shank
  const int sides = NcArcPieces(cutter.R, kOutlineSag * model.cellSize, 2 * std::numbers::pi);
  double bottomRadius = 0.0;
  SolidEdgeUse* silhouette = NcCreateApt7Silhouette(&cutter, ends.highRadius, &bottomRadius, sides, nullptr);
  std::vector<double> outline;
  for (const SolidEdgeUse* use = silhouette; use != nullptr; use = use->next)
    outline.insert(outline.end(), {use->vertex->point[0], use->vertex->point[1]});
  FreeEdgeUses(silhouette);
  return outline;
}

// The milling tool's round parts as the exact check takes them, made once
// a tool; none for a tool that is not an APT milling cutter.
const NcVerdictModel::RoundTool* RoundToolOf(NcVerdictModel& model, const ClTool* tool) {
  if (!NcAptMillingTool(tool)) return nullptr;
  for (const NcVerdictModel::RoundTool& round : model.roundTools)
    if (round.key.Matches(tool)) return &round;
  NcVerdictModel::RoundTool round{NcKeptToolKey(tool), {}, {}};
  const double slack = kExactSlack * model.cellSize;
  round.cutting = NcDrawnInRoundPart(CuttingOutline(model, tool), slack);
  const pslist* holders = tool->holderSolids;
  if (holders != nullptr && holders->solidType == kNcSolidAboveFlute) {
    const NcPartEnds ends = NcEndsOfPart(holders);
    round.shank = NcDrawnInRoundPart(
        {0.0, ends.low, ends.lowRadius, ends.low, ends.highRadius, ends.high, 0.0, ends.high}, slack);
  }
  round.whole = tool->toolSolid->next == nullptr &&
                (holders == nullptr || (holders->solidType == kNcSolidAboveFlute && holders->next == nullptr));
  model.roundTools.push_back(std::move(round));
  return &model.roundTools.back();
}

// The box of the round parts swept from one tip to the other.
class SweptBox {
 public:
  SweptBox(const NcVerdictModel::RoundTool& round, const double from[3], const double to[3], const double axis[3]) {
    std::fill(low_, low_ + 3, HUGE_VAL);
    std::fill(high_, high_ + 3, -HUGE_VAL);
    for (const NcRoundPart* part : {&round.cutting, &round.shank}) {
      if (part->Empty()) continue;
      const double reach = *std::max_element(part->radius.begin(), part->radius.end());
      const auto [lowest, highest] = std::minmax_element(part->height.begin(), part->height.end());
      for (const double* tip : {from, to})
        for (const double along : {*lowest, *highest})
          for (int i = 0; i < 3; ++i) {
            low_[i] = std::min(low_[i], tip[i] + along * axis[i] - reach);
            high_[i] = std::max(high_[i], tip[i] + along * axis[i] + reach);
          }
    }
  }

  bool Meets(const float low[3], const float high[3]) const {
    for (int i = 0; i < 3; ++i)
      if (!(low_[i] <= high[i] && low[i] <= high_[i])) return false;
    return true;
  }

  bool MeetsPolygon(const double* corners, int count) const {
    for (int i = 0; i < 3; ++i) {
      double low = HUGE_VAL, high = -HUGE_VAL;
      for (int k = 0; k < count; ++k) low = std::min(low, corners[3 * k + i]), high = std::max(high, corners[3 * k + i]);
      if (!(low_[i] <= high && low <= high_[i])) return false;
    }
    return true;
  }

 private:
  double low_[3], high_[3];
};

// The fixture's box as the grid sees it, a cell wider all round than the
// samples that can fall in it.
NcFixtureMeets::SeenBox SeenBox(const ViewGraphicsContext& grid, std::size_t fixture, const float low[3],
                                const float high[3]) {
  NcFixtureMeets::SeenBox seen{&grid, fixture, {}, {}};
  std::fill(seen.low, seen.low + 3, std::numeric_limits<float>::max());
  std::fill(seen.high, seen.high + 3, std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                        (corner & 4) != 0 ? high[2] : low[2]};
    double q[3];
    NcImagePoint(&grid, p, true, q);
    for (int i = 0; i < 3; ++i) {
      seen.low[i] = std::min(seen.low[i], static_cast<float>(q[i]) - 1.0f);
      seen.high[i] = std::max(seen.high[i], static_cast<float>(q[i]) + 1.0f);
    }
  }
  return seen;
}

}  // namespace

void KeepFixtureFaces(NcVerdictModel& model, const pslist* solids) {
  model.exactFixtures.clear();
  for (const pslist* node = solids; node != nullptr; node = node->next) {
    if (node->solidType != kNcSolidFixture) continue;
    NcVerdictModel::ExactFixture fixture;
    Corners others;  // of the faces left to the grids, for the box
    for (SolidFace* face = node->solid; face != nullptr; face = face->next) {
      Corners corners;
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
        corners.insert(corners.end(), use->vertex->point, use->vertex->point + 3);
      });
      const bool holed = face->loop == nullptr || face->loop->nextLoop != nullptr;
      if (holed || !FlatAndConvex(corners)) {
        others.insert(others.end(), corners.begin(), corners.end());
        continue;
      }
      fixture.corners.insert(fixture.corners.end(), corners.begin(), corners.end());
      fixture.faceEnds.push_back(static_cast<int>(fixture.corners.size() / 3));
    }
    if (fixture.faceEnds.empty()) continue;
    fixture.corners.insert(fixture.corners.end(), others.begin(), others.end());
    model.exactFixtures.push_back(std::move(fixture));
  }
  BoxFixtureFaces(model);
}

void BoxFixtureFaces(NcVerdictModel& model) {
  for (NcVerdictModel::ExactFixture& fixture : model.exactFixtures) {
    std::fill(fixture.low, fixture.low + 3, std::numeric_limits<float>::max());
    std::fill(fixture.high, fixture.high + 3, std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < fixture.corners.size(); ++i) {
      const float p = static_cast<float>(fixture.corners[i]);
      fixture.low[i % 3] = std::min(fixture.low[i % 3], p);
      fixture.high[i % 3] = std::max(fixture.high[i % 3], p);
    }
  }
}

NcFixtureMeets* WatchUncutFixtures(NcVerdictModel& model, const ViewGraphicsContext* grids) {
  if (model.exactFixtures.empty()) return nullptr;
  NcFixtureMeets& meets = model.fixtureMeets;
  meets.boxes.clear();
  meets.met.assign(model.exactFixtures.size(), false);
  for (const ViewGraphicsContext* grid = grids; grid != nullptr; grid = grid->next)
    for (std::size_t i = 0; i < model.exactFixtures.size(); ++i) {
      const NcVerdictModel::ExactFixture& fixture = model.exactFixtures[i];
      if (!fixture.cut) meets.boxes.push_back(SeenBox(*grid, i, fixture.low, fixture.high));
    }
  return meets.boxes.empty() ? nullptr : &meets;
}

void GiveUpMetFixtures(NcVerdictModel& model, const NcFixtureMeets& meets) {
  for (std::size_t i = 0; i < meets.met.size() && i < model.exactFixtures.size(); ++i)
    if (meets.met[i]) model.exactFixtures[i].cut = true;
}

void FindExactFixtureCut(NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end, bool rapid,
                         const NcFixtureMeets* meets, NcCutResult& decided) {
  const bool uncut = std::any_of(model.exactFixtures.begin(), model.exactFixtures.end(),
                                 [](const NcVerdictModel::ExactFixture& fixture) { return !fixture.cut; });
  if (!uncut) return;  // the grids met none of them either
  const NcVerdictModel::RoundTool* round = NcAxisStays(model, tool, start, end) ? RoundToolOf(model, tool) : nullptr;
  if (round == nullptr) {  // the grids alone tell which fixtures' material the motion removed
    if (meets != nullptr) GiveUpMetFixtures(model, *meets);
    return;
  }
  double from[3], to[3], axis[3];
  const double length = std::sqrt(static_cast<double>(start->axis[0]) * start->axis[0] +
                                  static_cast<double>(start->axis[1]) * start->axis[1] +
                                  static_cast<double>(start->axis[2]) * start->axis[2]);
  for (int i = 0; i < 3; ++i) from[i] = start->tip[i], to[i] = end->tip[i], axis[i] = start->axis[i] / length;
  // A motion far from every fixture costs no more than this box.
  const SweptBox swept(*round, from, to, axis);
  if (!swept.Meets(model.fixtureLow, model.fixtureHigh)) return;
  for (std::size_t n = 0; n < model.exactFixtures.size(); ++n) {
    NcVerdictModel::ExactFixture& fixture = model.exactFixtures[n];
    if (fixture.cut || !swept.Meets(fixture.low, fixture.high)) continue;
    int first = 0;
    for (const int faceEnd : fixture.faceEnds) {
      const double* face = &fixture.corners[3 * static_cast<std::size_t>(first)];
      const int corners = faceEnd - first;
      first = faceEnd;
      if (!swept.MeetsPolygon(face, corners)) continue;
      const bool cutting = NcSweptPartMeetsPolygon(round->cutting, from, to, axis, face, corners);
      const bool shank = NcSweptPartMeetsPolygon(round->shank, from, to, axis, face, corners);
      fixture.cut = fixture.cut || cutting || shank;
      decided.aboveFlute = decided.aboveFlute || shank;
    }
    decided.fixtureCut = decided.fixtureCut || fixture.cut;
    // The grids meet a neighbour's material in the cells about a face it
    // shares with this fixture: what they met is this fixture's own only
    // where the tool reaches into it (the hull of its corners), or where a
    // holder the round parts leave out may have.
    const bool met = meets != nullptr && n < meets->met.size() && meets->met[n];
    if (!fixture.cut && met) {
      const int count = static_cast<int>(fixture.corners.size() / 3);
      fixture.cut = !round->whole ||
                    NcSweptPartMeetsPolygon(round->cutting, from, to, axis, fixture.corners.data(), count) ||
                    NcSweptPartMeetsPolygon(round->shank, from, to, axis, fixture.corners.data(), count);
    }
  }
  if (decided.fixtureCut && rapid) decided.rapidCut = true;
}
