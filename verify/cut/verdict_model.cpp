#include "verify/cut/verdict_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/arc_steps.h"
#include "engine/engine_state.h"  // the solid types
#include "engine/messages.h"
#include "engine/mill_tool_solid.h"
#include "engine/node_pools.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "resources/string_table.h"
#include "verify/cut/exact_fixture_cut.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/grid_build.h"
#include "verify/grid/image_transform.h"
#include "verify/grid/stock_depth.h"

namespace {

// The tolerance T over the cell size: a sliver more than T deep across a
// side face is wider than a cell, so some sample of the grid lies in it
// even where the cutter's polygon falls a quarter cell short of its circle.
constexpr float kToleranceOverCell = 4.0f / 3.0f;
constexpr float kInchTolerance = 0.004f, kMetricTolerance = 0.1f;
constexpr float kToleranceOverExtent = 1.0f / 750.0f;
// Fixtures are taken into the grids this far around the stock, in stock
// extents: beyond it their contacts are not the grids' to find.
constexpr float kFixtureReach = 0.5f;
// Where the first sample lies within its cell: off the round fractions
// that toolpath coordinates and cell sizes make, so that a wall at a round
// coordinate does not run through a row of samples.
constexpr float kSampleOffset = 0.381966f;
// How far, in cells, the error-deciding parts are drawn in: the float slack
// across a surface, as the span cut's depth slack is along the grid.
constexpr float kAcrossSlack = 0.02f;
// The most cells a grid is laid across: a model's grids are bounded
// whatever its fixtures' distance, and a WIP file's grid record holds them.
constexpr float kMostLaidCells = 16384.0f;
// The same for a turning tool axis: its sweeps between poses build the
// tool's faces afresh at each pose, from either end of the motion, and
// stray further from each other in floats.
constexpr float kTurningAcrossSlack = 0.1f;
// The sides of a milling tool's solid when it names none.
constexpr int kDefaultSides = 12;
// How far, in cells, the ends of held feeds may stray from their line: the
// one cut of them then lies well within the float slack of their own cuts.
constexpr float kHeldStray = 0.001f;
// A feed shorter than this moves nothing (as the fixed-axis cut takes it).
constexpr float kNoMove = 1e-4f;

// The grids' turns: image x, image y and depth from model x, y and z (a
// model axis i goes to the image axis of row i's 1).
constexpr float kLookDownZ[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr float kLookAlongX[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
constexpr float kLookAlongY[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

std::unique_ptr<NcVerdictModel> verdictModel;
std::unique_ptr<NcVerdictModel> asideModel;  // the run's, while an accurate zoom runs

struct Box {
  float low[3], high[3];

  Box() {
    std::fill(low, low + 3, std::numeric_limits<float>::max());
    std::fill(high, high + 3, std::numeric_limits<float>::lowest());
  }
  bool Empty() const { return !(low[0] <= high[0]); }
  void Take(const float p[3], float margin = 0.0f) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], p[i] - margin);
      high[i] = std::max(high[i], p[i] + margin);
    }
  }
  bool Meets(const float otherLow[3], const float otherHigh[3]) const {
    for (int i = 0; i < 3; ++i)
      if (!(low[i] <= otherHigh[i] && otherLow[i] <= high[i])) return false;
    return true;
  }
  float Extent() const { return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}); }
};

// The box of the solids of one type. `inRange` is cleared by a point
// beyond kNcLargestSolidValue from the origin, or not a number.
Box BoxOf(const pslist* solids, std::uint16_t solidType, bool& inRange) {
  Box box;
  for (const pslist* node = solids; node != nullptr; node = node->next) {
    if (node->solidType != solidType) continue;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
        const float* p = use->vertex->point;
        for (int i = 0; i < 3; ++i) inRange = inRange && std::fabs(p[i]) <= kNcLargestSolidValue;
        box.Take(p);
      });
  }
  return box;
}

// The model axis that a grid turned by `turn` shows across its image
// (axis 0) or up it (axis 1).
int ShownAxis(const float turn[9], int axis) { return turn[axis] != 0 ? 0 : turn[3 + axis] != 0 ? 1 : 2; }

// Whether the box has room across both image axes of the grid; along the
// grid's depth it may lie anywhere, or nowhere.
bool Shows(const float turn[9], const Box& box) {
  for (int axis = 0; axis < 2; ++axis) {
    const int from = ShownAxis(turn, axis);
    if (!(box.low[from] <= box.high[from])) return false;
  }
  return true;
}

// Gives a grid width by height empty cells and its row tables.
void SizeGrid(ViewGraphicsContext& grid, int width, int height) {
  grid.gridWidth = width;
  grid.gridHeight = height;
  grid.cells.Reset(grid.gridWidth, grid.gridHeight);
  const std::size_t rows = static_cast<std::size_t>(grid.gridHeight) + 1;
  for (auto* table : {&grid.rowFarDepth, &grid.rowNearDepth}) table->assign(rows, 0.0f);
  for (auto* table : {&grid.toolFirstColumn, &grid.toolLastColumn, &grid.rowFirstColumn, &grid.rowLastColumn})
    table->assign(rows, 0);
  grid.toolDrawn = grid.toolShown = 0;
}

// Lays a grid turned by `turn` over the box (model units), with a cell to
// spare on each side and column and row 0 left out as every grid leaves
// them.
NcVerdictGridLayout LayGrid(const float turn[9], const Box& box, float cellSize, bool fixturesOnly) {
  NcVerdictGridLayout grid;
  std::copy(turn, turn + 9, grid.turn);
  grid.fixturesOnly = fixturesOnly;
  const float scale = 1.0f / cellSize;
  float low[2], cells[2];
  for (int axis = 0; axis < 2; ++axis) {
    const int from = ShownAxis(turn, axis);
    low[axis] = box.low[from];
    cells[axis] = std::ceil((box.high[from] - box.low[from]) / cellSize + kSampleOffset) + 3.0f;
  }
  if (!(cells[0] <= kMostLaidCells && cells[1] <= kMostLaidCells)) return grid;  // no grid: width 0
  grid.width = static_cast<int>(cells[0]);
  grid.height = static_cast<int>(cells[1]);
  // The box's low corner maps to 1 + kSampleOffset cells across.
  grid.panX = grid.width * 0.5f - (1.0f + kSampleOffset - low[0] * scale);
  grid.panY = grid.height * 0.5f - (1.0f + kSampleOffset - low[1] * scale);
  return grid;
}

// The part of the fixtures' box within reach of the material, axis by
// axis: low above high along an axis where they all lie beyond it.
Box WithinReach(const Box& fixtures, const Box& material) {
  Box box;
  const float reach = kFixtureReach * material.Extent();
  for (int i = 0; i < 3; ++i) {
    box.low[i] = std::max(fixtures.low[i], material.low[i] - reach);
    box.high[i] = std::min(fixtures.high[i], material.high[i] + reach);
  }
  return box;
}

// The box widened along each axis where `other` has room.
Box Joined(Box box, const Box& other) {
  for (int i = 0; i < 3; ++i)
    if (other.low[i] <= other.high[i]) {
      box.low[i] = std::min(box.low[i], other.low[i]);
      box.high[i] = std::max(box.high[i], other.high[i]);
    }
  return box;
}

// Whether a grid turned by `turn` and laid over `laid` sees the whole box:
// across both its image axes the box lies within the laid one.
bool SeesWhole(const float turn[9], const Box& laid, const Box& box) {
  for (int axis = 0; axis < 2; ++axis) {
    const int from = ShownAxis(turn, axis);
    if (!(laid.low[from] <= box.low[from] && box.high[from] <= laid.high[from])) return false;
  }
  return true;
}

// The box of the fixtures that none of the grids laid over `down` (looking
// down Z) and `reached` (along X and Y, where they see a fixture) sees
// whole.
Box UnseenFixtures(const pslist* solids, const Box& down, const Box& reached) {
  Box unseen;
  for (const pslist* node = solids; node != nullptr; node = node->next) {
    if (node->solidType != kNcSolidFixture) continue;
    Box box;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) { box.Take(use->vertex->point); });
    if (box.Empty() || SeesWhole(kLookDownZ, down, box)) continue;
    bool seen = false;
    for (const float* turn : {kLookAlongX, kLookAlongY})
      seen = seen || (Shows(turn, reached) && SeesWhole(turn, reached, box));
    if (!seen) unseen.Take(box.low), unseen.Take(box.high);
  }
  return unseen;
}

// The farthest a corner of the box lies from the model's origin.
float FarthestCorner(const Box& box) {
  float farthest = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    float squares = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float p = (corner >> i & 1) != 0 ? box.high[i] : box.low[i];
      squares += p * p;
    }
    farthest = std::max(farthest, std::sqrt(squares));
  }
  return farthest;
}

bool BuildGrid(NcVerdictModel& model, const NcVerdictGridLayout& layout, pslist* solids) {
  ViewGraphicsContext& grid = model.grids[model.gridCount++];
  float viewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) viewMatrix[row * 4 + column] = layout.turn[row * 3 + column];
  PlaceVerdictGrid(grid, layout.width, layout.height, viewMatrix, layout.panX, layout.panY, 1.0f / model.cellSize);
  NcGridBuildContext context;
  context.solids = solids;
  context.fixturesOnly = layout.fixturesOnly;
  return NcBuildGridCells(context, &grid);
}

template <class Visit>
void ForEachToolPoint(ClTool* tool, Visit visit) {
  for (pslist* list : {tool->toolSolid, tool->holderSolids})
    for (pslist* node = list; node != nullptr; node = node->next)
      for (SolidFace* face = node->solid; face != nullptr; face = face->next)
        ForEachEdgeUse(face, [&](SolidEdgeUse* use) { visit(use->vertex->point); });
}

// How far the tool's parts reach from its tip: across the axis and along
// it either way; none without parts (a turning tool).
struct ToolReach {
  float radius = 0.0f, low = 0.0f, high = 0.0f;
  bool known = false;
};

ToolReach ReachOf(ClTool* tool) {
  ToolReach reach;
  ForEachToolPoint(tool, [&](const float p[3]) {
    reach.radius = std::max(reach.radius, std::hypot(p[0], p[2]));
    reach.low = std::min(reach.low, p[1]);
    reach.high = std::max(reach.high, p[1]);
    reach.known = true;
  });
  return reach;
}

// Widens the box by the tool's reach at a pose.
void TakePose(Box& box, const ClMotion* pose, const ToolReach& reach) {
  const float length = std::sqrt(pose->axis[0] * pose->axis[0] + pose->axis[1] * pose->axis[1] +
                                 pose->axis[2] * pose->axis[2]);
  for (float along : {reach.low, reach.high}) {
    float p[3];
    for (int i = 0; i < 3; ++i) p[i] = pose->tip[i] + (length > 0.0f ? along * pose->axis[i] / length : 0.0f);
    box.Take(p, reach.radius);
  }
}

// The shank revolved like the shank of the tool's build, but to the
// tolerance of the fine cutting part, so that the two take the same sides.
pslist* FineShank(const NcPartEnds& ends, double tolerance) {
  pslist* shank = NcNewToolNode(kNcSolidAboveFlute);
  if (shank == nullptr) return nullptr;
  NcPointChain chain;
  const bool built = chain.Add(0, ends.low) && chain.Add(ends.lowRadius, ends.low) &&
                     chain.Add(ends.highRadius, ends.high) && chain.Add(0, ends.high);
  shank->primitive = chain.first;
  if (!built || !RevolveProfileRing(chain.first, shank, true, tolerance)) {
    FreeSolid(shank);
    return nullptr;
  }
  return shank;
}

}  // namespace

struct NcVerdictModel::FineTool {
  NcKeptToolKey key;
  ClTool tool;
  pslist* solid = nullptr;
  pslist* shank = nullptr;
  int sides = 0;

  ~FineTool() {
    FreeSolidChain(solid);
    if (shank != nullptr) shank->next = nullptr;  // the holders behind it are the tool's own
    FreeSolidChain(shank);
  }
  // The tool as it is now with the fine parts in place of its cutting part
  // and shank: made anew at each use, as a tool's other parts may have gone
  // and come back elsewhere (a program read as it runs frees each finished
  // tool group, and a later one may take its place and its cutter).
  ClTool* Wrap(ClTool* current) {
    tool = *current;
    tool.next = nullptr;
    tool.toolSolid = solid;
    tool.sides = sides;
    tool.holderSolids = current->holderSolids;
    if (shank != nullptr) {
      // The holders after the tool's own shank follow the fine one.
      pslist* holders = tool.holderSolids;
      shank->next = holders != nullptr && holders->solidType == kNcSolidAboveFlute ? holders->next : holders;
      tool.holderSolids = shank;
    }
    return &tool;
  }
};

bool NcAptMillingTool(const ClTool* tool) {
  return tool != nullptr && tool->cutter != nullptr && tool->cutter->kind == kClCutterApt && !tool->turningInsert &&
         tool->formName == nullptr && tool->toolSolid != nullptr;
}

NcKeptToolKey::NcKeptToolKey(const ClTool* tool)
    : source(tool), cutter(*tool->cutter), fluteLength(tool->fluteLength) {}

bool NcKeptToolKey::Matches(const ClTool* other) const {
  return source == other && other->cutter != nullptr && other->fluteLength == fluteLength &&
         std::equal(&cutter.D, &cutter.H2 + 1, &other->cutter->D);
}

NcPartEnds NcEndsOfPart(const pslist* part) {
  NcPartEnds ends;
  for (SolidFace* face = part->solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
      const float* p = use->vertex->point;
      const float radius = std::hypot(p[0], p[2]);
      ends.radius = std::max(ends.radius, radius);
      if (p[1] < ends.low) ends.low = p[1], ends.lowRadius = 0.0f;
      if (p[1] > ends.high) ends.high = p[1], ends.highRadius = 0.0f;
      if (p[1] == ends.low) ends.lowRadius = std::max(ends.lowRadius, radius);
      if (p[1] == ends.high) ends.highRadius = std::max(ends.highRadius, radius);
    });
  return ends;
}

NcVerdictModel::NcVerdictModel() = default;
NcVerdictModel::~NcVerdictModel() = default;

void NcVerdictModel::ClearFixtureBox() {
  std::fill(fixtureLow, fixtureLow + 3, std::numeric_limits<float>::max());
  std::fill(fixtureHigh, fixtureHigh + 3, std::numeric_limits<float>::lowest());
  std::copy(fixtureLow, fixtureLow + 3, unseenLow);
  std::copy(fixtureHigh, fixtureHigh + 3, unseenHigh);
  exactFixtures.clear();
}

ClTool* VerdictTool(NcVerdictModel& model, ClTool* tool) {
  if (!NcAptMillingTool(tool)) return tool;
  for (const auto& fine : model.fineTools)
    if (fine->key.Matches(tool)) return fine->Wrap(tool);
  // Flats within a quarter cell of the circle.
  const double tolerance = 0.25 * model.cellSize;
  const NcPartEnds cutting = NcEndsOfPart(tool->toolSolid);
  const int sides = NcArcPieces(cutting.radius, tolerance, 2 * std::numbers::pi);
  if (sides <= std::max(tool->sides, kDefaultSides)) return tool;
  auto fine = std::make_unique<NcVerdictModel::FineTool>();
  fine->key = NcKeptToolKey(tool);
  // The cutting part and the shank reach as high as the tool's own.
  ClCutter cutter = *tool->cutter;
  const pslist* holders = tool->holderSolids;
  const pslist* shank = holders != nullptr && holders->solidType == kNcSolidAboveFlute ? holders : nullptr;
  const float fluteTop = cutting.high;
  cutter.H = cutter.H2 = fluteTop;
  fine->solid = NcCreateMillToolSolid(&cutter, fluteTop, sides, nullptr, nullptr);
  if (shank != nullptr) fine->shank = FineShank(NcEndsOfPart(shank), tolerance);
  if (fine->solid == nullptr || (shank != nullptr && fine->shank == nullptr)) return tool;
  fine->sides = sides;
  model.fineTools.push_back(std::move(fine));
  return model.fineTools.back()->Wrap(tool);
}

float NcVerdictTolerance(float largestStockExtent, bool metric) {
  return std::max(metric ? kMetricTolerance : kInchTolerance, largestStockExtent * kToleranceOverExtent);
}

float NcVerdictCellSize(float largestStockExtent, bool metric) {
  return NcVerdictTolerance(largestStockExtent, metric) / kToleranceOverCell;
}

float NcFirstVerdictCellSize(float largestExtent, bool metric) {
  return std::max(metric ? 0.05f : 0.002f, largestExtent / 2000.0f);
}

NcVerdictLayout NcVerdictLayoutOf(const NcVerdictBuild& build) {
  NcVerdictLayout layout;
  bool inRange = true;
  const Box stock = BoxOf(build.solids, kNcSolidStock, inRange);
  const Box fixtures = BoxOf(build.solids, kNcSolidFixture, inRange);
  if (!inRange) {
    layout.refused = true;
    return layout;
  }
  // Without stock the fixtures alone are the material, and set the cells.
  const Box& material = stock.Empty() ? fixtures : stock;
  if (material.Empty()) return layout;
  layout.extent = material.Extent();
  layout.cellSize = build.cellSize > 0.0f ? build.cellSize
                                          : std::max(NcVerdictCellSize(layout.extent, build.metric),
                                                     layout.extent / std::max(build.cellsAcross, 1.0f));
  std::copy(fixtures.low, fixtures.low + 3, layout.fixtureLow);
  std::copy(fixtures.high, fixtures.high + 3, layout.fixtureHigh);
  // The grids take a solid's whole depth, beyond the box they cover.
  layout.farthest = std::max(FarthestCorner(material), fixtures.Empty() ? 0.0f : FarthestCorner(fixtures));
  // Each grid takes the fixtures it can see within reach; the fixture
  // grids are laid only when they see one.
  const Box reached = WithinReach(fixtures, material);
  const Box down = Shows(kLookDownZ, reached) ? Joined(stock, reached) : stock;
  layout.grids[layout.gridCount++] = LayGrid(kLookDownZ, down, layout.cellSize, false);
  for (const float* turn : {kLookAlongX, kLookAlongY})
    if (Shows(turn, reached)) layout.grids[layout.gridCount++] = LayGrid(turn, reached, layout.cellSize, true);
  const Box unseen = UnseenFixtures(build.solids, down, reached);
  std::copy(unseen.low, unseen.low + 3, layout.unseenLow);
  std::copy(unseen.high, unseen.high + 3, layout.unseenHigh);
  for (int i = 0; i < layout.gridCount; ++i)
    if (layout.grids[i].width == 0) {
      layout = NcVerdictLayout{};
      layout.refused = true;
    }
  return layout;
}

bool BuildVerdictModel(const NcVerdictBuild& build) {
  FreeVerdictModel();
  const NcVerdictLayout layout = NcVerdictLayoutOf(build);
  if (layout.refused) ReportMessage(NcText(IDS_RUN_SOLIDS_OUT_OF_RANGE));
  if (layout.gridCount == 0) return true;
  auto model = std::make_unique<NcVerdictModel>();
  model->poolResets = NodePoolResets();
  model->cellSize = layout.cellSize;
  std::copy(layout.fixtureLow, layout.fixtureLow + 3, model->fixtureLow);
  std::copy(layout.fixtureHigh, layout.fixtureHigh + 3, model->fixtureHigh);
  std::copy(layout.unseenLow, layout.unseenLow + 3, model->unseenLow);
  std::copy(layout.unseenHigh, layout.unseenHigh + 3, model->unseenHigh);
  bool built = true;
  for (int i = 0; built && i < layout.gridCount; ++i) built = BuildGrid(*model, layout.grids[i], build.solids);
  KeepFixtureFaces(*model, build.solids);
  model->stockDepth = GridStockDepth(&model->grids[0]);
  verdictModel = std::move(model);
  if (built) return true;
  FreeVerdictModel();
  ReportMessage(NcText(IDS_OUT_OF_MEMORY));
  return false;
}

bool NcStockRemoved(const NcVerdictModel& model) { return GridStockDepth(&model.grids[0]) < model.stockDepth; }

void FreeVerdictModel() {
  if (verdictModel == nullptr) return;
  const bool chainsKept = verdictModel->poolResets == NodePoolResets();
  for (ViewGraphicsContext& grid : verdictModel->grids) {
    if (chainsKept)
      for (DexCell& cell : grid.cells) DexFreeCell(&cell);
    if (CurrentGraphicsContext == &grid) CurrentGraphicsContext = nullptr;
  }
  verdictModel.reset();
}

NcVerdictModel* VerdictModelToCut() {
  if (verdictModel != nullptr && verdictModel->poolResets != NodePoolResets()) FreeVerdictModel();
  return verdictModel.get();
}

NcVerdictModel* TheVerdictModel() {
  NcVerdictModel* model = VerdictModelToCut();
  if (model != nullptr) CutHeldFeeds(*model);
  return model;
}

bool CarriesHeldFeeds(const NcVerdictModel& model, const ClTool* tool, const ClMotion* start, const ClMotion* end) {
  const NcVerdictModel::HeldFeeds& held = model.heldFeeds;
  if (!held.held || tool != held.tool || start == nullptr || end == nullptr) return false;
  if (!std::equal(start->tip, start->tip + 3, held.end.tip) || !std::equal(start->axis, start->axis + 3, held.start.axis) ||
      !std::equal(end->axis, end->axis + 3, held.start.axis))
    return false;
  float offset[3];
  for (int i = 0; i < 3; ++i) offset[i] = end->tip[i] - held.start.tip[i];
  const float along = offset[0] * held.direction[0] + offset[1] * held.direction[1] + offset[2] * held.direction[2];
  if (!(along > held.along)) return false;
  float across = 0.0f;
  for (int i = 0; i < 3; ++i) across += (offset[i] - along * held.direction[i]) * (offset[i] - along * held.direction[i]);
  return std::sqrt(across) <= kHeldStray * model.cellSize;
}

void HoldFeed(NcVerdictModel& model, const NcCutContext& context, ClTool* tool, const ClMotion* start,
              const ClMotion* end) {
  NcVerdictModel::HeldFeeds& held = model.heldFeeds;
  if (!CarriesHeldFeeds(model, tool, start, end)) {
    CutHeldFeeds(model);
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = end->tip[i] - start->tip[i];
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(length > kNoMove)) return;  // a feed that moves nothing cuts nothing
    held.held = true;
    held.tool = tool;
    held.start = *start;
    held.start.next = nullptr;
    held.start.attr = nullptr;
    for (int i = 0; i < 3; ++i) held.direction[i] = d[i] / length;
    held.along = 0.0f;
  }
  held.context = context;
  held.end = *end;
  held.end.next = nullptr;
  held.end.attr = nullptr;  // a feed
  float along = 0.0f;
  for (int i = 0; i < 3; ++i) along += (end->tip[i] - held.start.tip[i]) * held.direction[i];
  held.along = along;
  if (context.motion != nullptr) held.numbered.number = context.motion->number;
  held.context.motion = &held.numbered;
  model.lastCutKind = kNcCutFixedAxis;
}

void CutHeldFeeds(NcVerdictModel& model) {
  NcVerdictModel::HeldFeeds& held = model.heldFeeds;
  if (!held.held) return;
  held.held = false;
  model.grids[0].next = nullptr;  // held feeds come near no fixture
  held.context.views = &model.grids[0];
  NcCutResult found;
  found.lastCutKind = model.lastCutKind;
  NcCutFixedAxisMotion(held.context, found, held.tool, &held.start, &held.end);
  model.lastCutKind = found.lastCutKind;
}

void PlaceVerdictGrid(ViewGraphicsContext& grid, int width, int height, const float viewMatrix[16], float panX,
                      float panY, float scale) {
  std::copy(viewMatrix, viewMatrix + 16, grid.viewMatrix);
  grid.viewScale = scale;
  SizeGrid(grid, width, height);
  grid.panX = panX;
  grid.panY = panY;
  SetImageTransform(&grid);
}

void InstallVerdictModel(std::unique_ptr<NcVerdictModel> model) {
  FreeVerdictModel();
  model->poolResets = NodePoolResets();
  model->stockDepth = GridStockDepth(&model->grids[0]);
  verdictModel = std::move(model);
}

void SetVerdictModelAside() {
  if (asideModel != nullptr) return;  // the run's is aside already
  TheVerdictModel();  // with its held feeds cut
  asideModel = std::move(verdictModel);
}

void BringBackVerdictModel() {
  FreeVerdictModel();
  verdictModel = std::move(asideModel);
  TheVerdictModel();
}

bool ToolMayComeNear(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end,
                     const float boxLow[3], const float boxHigh[3]) {
  const ToolReach reach = tool != nullptr ? ReachOf(tool) : ToolReach{};
  // A turning axis sweeps the parts between the poses too.
  const bool turns = start != nullptr && end != nullptr && !std::equal(start->axis, start->axis + 3, end->axis);
  if (!reach.known || start == nullptr || end == nullptr || turns) return true;
  Box swept;
  TakePose(swept, start, reach);
  TakePose(swept, end, reach);
  const float margin = 2.0f * model.cellSize;
  float low[3], high[3];
  for (int i = 0; i < 3; ++i) low[i] = boxLow[i] - margin, high[i] = boxHigh[i] + margin;
  return swept.Meets(low, high);
}

bool NcAxisStays(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end) {
  if (start == nullptr || end == nullptr) return false;
  double from = 0.0, to = 0.0;
  for (int i = 0; i < 3; ++i) {
    from += static_cast<double>(start->axis[i]) * start->axis[i];
    to += static_cast<double>(end->axis[i]) * end->axis[i];
  }
  if (!(from > 0.0) || !(to > 0.0)) return false;
  if (std::equal(start->axis, start->axis + 3, end->axis)) return true;
  from = std::sqrt(from), to = std::sqrt(to);
  // How far a point a unit from the tip moves.
  double apart = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double d = start->axis[i] / from - end->axis[i] / to;
    apart += d * d;
  }
  apart = std::sqrt(apart);
  if (apart == 0.0) return true;
  // A tool whose parts reach less than a cell from the tip cuts nothing the
  // grids hold: a larger turn is a turn, without the walk of its points.
  if (apart > kAcrossSlack) return false;
  const ToolReach reach = tool != nullptr ? ReachOf(tool) : ToolReach{};
  const double farthest = std::hypot(reach.radius, std::max(-reach.low, reach.high));
  return reach.known && apart * farthest <= kAcrossSlack * model.cellSize;
}

bool NearUnseenFixtures(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end) {
  return model.HasUnseenFixtures() && ToolMayComeNear(model, tool, start, end, model.unseenLow, model.unseenHigh);
}

bool NearFixtures(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end) {
  return model.HasFixtures() && ToolMayComeNear(model, tool, start, end, model.fixtureLow, model.fixtureHigh);
}

ViewGraphicsContext* VerdictGridsToCut(NcVerdictModel& model, bool nearFixtures) {
  const int count = nearFixtures ? model.gridCount : 1;
  for (int i = 0; i < count; ++i) model.grids[i].next = i + 1 < count ? &model.grids[i + 1] : nullptr;
  return &model.grids[0];
}

NcSlackShrunkTool::NcSlackShrunkTool(ClTool* tool, float cellSize, bool turningAxis) : tool_(tool) {
  if (tool_ == nullptr) return;
  const float slack = (turningAxis ? kTurningAcrossSlack : kAcrossSlack) * cellSize;
  ForEachToolPoint(tool_, [&](float p[3]) {
    points_.insert(points_.end(), p, p + 3);
    const float radius = std::hypot(p[0], p[2]);
    const float scale = radius > slack ? (radius - slack) / radius : 0.0f;
    p[0] *= scale;
    p[2] *= scale;
  });
}

NcSlackShrunkTool::~NcSlackShrunkTool() {
  if (tool_ == nullptr) return;
  std::size_t at = 0;
  ForEachToolPoint(tool_, [&](float p[3]) {
    std::copy(points_.begin() + at, points_.begin() + at + 3, p);
    at += 3;
  });
}
