// The verdict model: one dexel grid of the stock and the fixtures, looking
// down the Z axis of the stock frame at a cell size set by the stock's size
// and by no window. Every motion cuts it before the views, whatever views
// are open, and the cut errors are decided on it alone: the views' cuts
// only colour their error faces as it decided.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/run_codes.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/cut_context.h"
#include "verify/cut/round_part_sweep.h"

struct ClMotion;
struct ClTool;
struct pslist;

// The model and the cut state its cuts carry from one motion to the next.
// Beside the grid of the stock and fixtures, two grids of the fixtures
// alone look along X and along Y: they measure along their own direction
// the depth of a sliver that a fixture's side loses, however thin it is
// across the Z grid's cells.
// Whether the tool is an APT milling cutter with its solid, whose round
// parts the model may make afresh to its own measure.
bool NcAptMillingTool(const ClTool* tool);

// The tool a part kept for the model was made from, as it was then: the
// same tool with the same cutter and flute length takes the kept part.
struct NcKeptToolKey {
  const ClTool* source = nullptr;
  ClCutter cutter{};
  float fluteLength = 0.0f;

  explicit NcKeptToolKey(const ClTool* tool);
  NcKeptToolKey() = default;
  bool Matches(const ClTool* other) const;
};

struct NcVerdictModel {
  NcVerdictModel();
  ~NcVerdictModel();

  static constexpr int kMostGrids = 3;
  // On no window list: no image, no size limit. The first looks down Z.
  ViewGraphicsContext grids[kMostGrids];
  int gridCount = 0;
  float cellSize = 0.0f;  // model units a cell
  // The box of the fixtures (low above high without any).
  float fixtureLow[3], fixtureHigh[3];
  bool HasFixtures() const { return fixtureLow[0] <= fixtureHigh[0]; }
  // No fixture is left for a tool to come near (nor for the exact check).
  void ClearFixtureBox();
  // The box of the fixtures that no grid sees whole, however far they lie
  // (low above high without any): a motion that comes near it has its
  // errors decided by the views, as without a model, not missed.
  float unseenLow[3] = {1, 1, 1}, unseenHigh[3] = {0, 0, 0};
  bool HasUnseenFixtures() const { return unseenLow[0] <= unseenHigh[0]; }
  bool viewsDecide = false;  // the motion being cut comes near them
  // Milling tools as the model cuts with them: their cutting part and
  // shank with enough sides to lie within a quarter of a cell of the
  // round cutter.
  struct FineTool;
  std::vector<std::unique_ptr<FineTool>> fineTools;
  // The fixtures' flat convex faces in the model's frame, for the exact
  // check of a fixed-axis motion against a fixture that no motion has cut
  // (see exact_fixture_cut.h).
  struct ExactFixture {
    // x, y, z each, face after face; after the last face's end those of
    // the faces the check leaves to the grids, which only widen the box
    std::vector<double> corners;
    std::vector<int> faceEnds;    // where each face's corners end
    float low[3] = {}, high[3] = {};  // the box of the corners
    bool cut = false;             // a motion removed its material: the grids decide alone
  };
  std::vector<ExactFixture> exactFixtures;
  NcFixtureMeets fixtureMeets;  // which of them the motion being cut removes material of
  // Milling tools as the exact check takes them: the round cutting part
  // and shank drawn in by the float slack.
  struct RoundTool {
    NcKeptToolKey key;
    NcRoundPart cutting, shank;
    bool whole = false;  // they are all the tool's parts: it has no holder besides the shank
  };
  std::vector<RoundTool> roundTools;
  std::uint32_t poolResets = 0;  // the node pools' resets when the grids were built
  double stockDepth = 0;  // the stock material of the Z grid when it was built or read
  std::int32_t lastCutKind = kNcCutNone;
  NcCutResult motion;  // the errors the model found in the motion being cut
  // Feeds that can raise no error, held back while each carries the last
  // on along one straight line, to be cut as one motion: a raster of short
  // feeds costs the model a sweep a pass instead of a sweep a motion.
  struct HeldFeeds {
    bool held = false;
    NcCutContext context;
    ClTool* tool = nullptr;
    ClMotion start{}, end{};
    ClMotion numbered{};  // the last feed's number, for the faces the cut makes
    float direction[3] = {0, 0, 0};  // of the first feed
    float along = 0.0f;              // how far the last end lies along it
  } heldFeeds;
};

// The tool the model cuts with in place of `tool`: the tool itself, or one
// whose milling cutter has enough sides for the model's cells.
ClTool* VerdictTool(NcVerdictModel& model, ClTool* tool);

// The tolerance T of the model's verdict: the larger of 0.004 in (0.1 mm)
// and 1/750 of the stock's largest extent.
float NcVerdictTolerance(float largestStockExtent, bool metric);
// The model's cell size: three quarters of T.
float NcVerdictCellSize(float largestStockExtent, bool metric);

// Whether the feed from start to end, which can raise no error, carries
// the held feeds on: it starts where they end, with the same tool and
// axis, and goes on along their line, no end of the run straying from it
// by more than a thousandth of a cell.
bool CarriesHeldFeeds(const NcVerdictModel& model, const ClTool* tool, const ClMotion* start, const ClMotion* end);
// Holds the feed back with the held feeds it carries on, or as the first
// of a new run; the context is its cut's in the model's Z grid alone.
void HoldFeed(NcVerdictModel& model, const NcCutContext& context, ClTool* tool, const ClMotion* start,
              const ClMotion* end);
// Cuts the held feeds, as one motion from the first's start to the last's
// end, in the model's Z grid.
void CutHeldFeeds(NcVerdictModel& model);

// Where the model's build lays a grid: its turn (image x, image y and depth
// from model x, y and z, as the view matrix's rows), its size in cells, its
// pan at one cell a cell size, and whether it takes the fixtures alone.
struct NcVerdictGridLayout {
  float turn[9] = {};
  int width = 0, height = 0;
  float panX = 0.0f, panY = 0.0f;
  bool fixturesOnly = false;
};

// The cells a model has across the largest extent of its material at
// most (fewer where the least cell allows).
inline constexpr float kNcVerdictCellsAcross = 1000.0f;

// What a model is built from.
struct NcVerdictBuild {
  pslist* solids = nullptr;  // its stock and fixture nodes are taken
  bool metric = false;       // the units of the least tolerance
  // Fewer make a coarser model, quicker to build and cut (a harness that
  // cuts many inputs takes one).
  float cellsAcross = kNcVerdictCellsAcross;
  float cellSize = 0.0f;  // set, the cells' size in place of the model's rule
};

// The cell size of the first builds that kept the model in WIP files: the
// larger of 0.002 in (0.05 mm) and 1/2000 of the material's largest extent.
float NcFirstVerdictCellSize(float largestExtent, bool metric);

// The model the build makes of a solids list, without its cells: of the
// fixtures alone without stock, none (no grids) without either, and none,
// refused, when a stock or fixture reaches beyond kNcLargestSolidValue
// from the origin or a grid would be too large to lay.
struct NcVerdictLayout {
  bool refused = false;
  float extent = 0.0f;  // the material's largest extent
  float cellSize = 0.0f;
  float fixtureLow[3] = {}, fixtureHigh[3] = {};  // as NcVerdictModel's
  float unseenLow[3] = {1, 1, 1}, unseenHigh[3] = {0, 0, 0};  // as NcVerdictModel's
  float farthest = 0.0f;  // how far from the model's origin the grids' material reaches at most
  int gridCount = 0;
  NcVerdictGridLayout grids[NcVerdictModel::kMostGrids];
};

NcVerdictLayout NcVerdictLayoutOf(const NcVerdictBuild& build);

// Builds the model from the solids anew, as NcVerdictLayoutOf lays it (or
// none, with the reason reported when it was refused). False, with "Out of
// memory" reported, when memory ran out (the model is then freed).
bool BuildVerdictModel(const NcVerdictBuild& build);
// Whether a cut since the model was built or read removed stock material
// from it: a run that removed none lay wholly off the stock.
bool NcStockRemoved(const NcVerdictModel& model);
// Frees the model's cells; the run decides no error on it until it is
// built again.
void FreeVerdictModel();
// The model, none when it is not built or its chains went with a reset of
// the node pools; the feeds it held back are cut first.
NcVerdictModel* TheVerdictModel();
// The same for the run's cuts, which cut or carry on the held feeds
// themselves.
NcVerdictModel* VerdictModelToCut();
// A grid of a model read back from a file: width by height empty cells
// seen through the view matrix, the pan and the scale it was kept with.
void PlaceVerdictGrid(ViewGraphicsContext& grid, int width, int height, const float viewMatrix[16], float panX,
                      float panY, float scale);
// Puts a model read back from a file in hand in place of the one there
// was (freed); its chains come from the node pools as they are now.
void InstallVerdictModel(std::unique_ptr<NcVerdictModel> model);
// Sets the model aside, none in hand, while an accurate zoom runs the
// program again in its own views with a model of its own; bringing it
// back frees the zoom's model and puts the run's in hand again as it was
// (none when its chains went with a reset of the node pools).
void SetVerdictModelAside();
void BringBackVerdictModel();
// Whether the tool comes near a fixture that no grid of the model sees
// whole between the two records.
bool NearUnseenFixtures(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end);
// Whether the tool may come near a fixture of the model between the two
// records, whichever grids see it (the Z grid alone sees a fixture far
// off along Z only).
bool NearFixtures(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end);
// The model's grids a motion cuts, linked through next: the Z grid, and
// the fixture grids for a motion near a fixture.
ViewGraphicsContext* VerdictGridsToCut(NcVerdictModel& model, bool nearFixtures);

// Whether the tool may come within two cells of the box between the two
// records: its parts' reach swept from one pose to the other meets it, or
// the sweep is not known so (no tool, a tool without parts, a turning axis).
bool ToolMayComeNear(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end,
                     const float boxLow[3], const float boxHigh[3]);

// Whether the tool axis turns so little between the two records that no
// point of the tool's parts moves by the float slack across the surfaces
// (0.02 cells): the axis written again, normalised, scaled or with a last
// digit changed. The model cuts such a motion, and the exact fixture check
// takes it, as a fixed-axis motion along the first record's axis.
bool NcAxisStays(const NcVerdictModel& model, ClTool* tool, const ClMotion* start, const ClMotion* end);

// How far a tool part's points reach: along the axis, and across it at its
// lowest, at its highest and anywhere.
struct NcPartEnds {
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  float lowRadius = 0.0f, highRadius = 0.0f;
  float radius = 0.0f;  // the greatest
};
NcPartEnds NcEndsOfPart(const pslist* part);

// The tool's milling parts drawn in towards its axis by the model's float
// slack across the surfaces (0.02 cells, 0.1 cells for a motion whose tool
// axis turns), for as long as it lives: the parts that decide the errors,
// so that two sweeps of one surface, whose outlines stray from each other
// by float rounding, find nothing between them.
class NcSlackShrunkTool {
 public:
  NcSlackShrunkTool(ClTool* tool, float cellSize, bool turningAxis);
  ~NcSlackShrunkTool();
  NcSlackShrunkTool(const NcSlackShrunkTool&) = delete;
  NcSlackShrunkTool& operator=(const NcSlackShrunkTool&) = delete;

 private:
  ClTool* tool_;
  std::vector<float> points_;  // the parts' points as they were
};
