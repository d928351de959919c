// Reading WIP files. The whole file is read and checked, and its chains and
// solids are built, before anything of the engine's state is touched: a
// file that fails any check leaves the views, the solids list and the
// verdict model as they were. The file is read a part at a time, each part
// only when the file holds it, so a file whose header or tables ask for
// more or less than it has is refused without reading the rest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "engine/profile_sweep.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "foundation/regular_file.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/files/wip_file.h"
#include "verify/files/wip_format.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/floor_events.h"
#include "verify/grid/image_transform.h"
#include "verify/view/view_images.h"

namespace {

// The largest motion number a tag can hold.
constexpr std::uint32_t kMaxTagMotion = 0xFFFFFFu;

struct WipView {
  int left = 0, top = 0, width = 0, height = 0;
  float viewMatrix[16] = {}, savedViewMatrix[16] = {};
  float panX = 0, panY = 0, savedPanX = 0, savedPanY = 0, scale = 1;
  std::uint32_t viewWords[2] = {0, 0};
  std::uint8_t flipped = 0;
  int rectWidth = 0, rectHeight = 0, firstColumn = 0, firstRow = 0;
  std::vector<std::int16_t> counts;      // rectWidth x rectHeight
  DexRows cells;                         // width x height, the built chains
  std::vector<float> rowFar, rowNear;    // depth bounds of each row
  float depthReach = std::numeric_limits<float>::infinity();  // no depth lies farther from 0
};

struct WipSolid {
  std::uint16_t solidType = 0, primitiveType = 0;
  float values[7] = {};
  std::vector<float> points;  // x, y of each profile point
};

// The verdict model as the file keeps it; no grids in a file without it.
struct WipModel {
  float cellSize = 0, fixtureLow[3] = {}, fixtureHigh[3] = {};
  bool fixturesUnseen = false;  // some fixture of the file's lies beyond every grid
  std::vector<WipView> grids;  // their rectangles inside the grids
};

struct WipContents {
  std::string history;
  std::vector<WipView> views;
  WipModel model;
  pslist* solids = nullptr;  // built from the file's solid records
  bool hadProfile = false;
};

// The outcome of one step of the read: empty when it went well.
using WipError = std::string;

bool Finite(float value) { return std::isfinite(value); }

void FreeChains(std::vector<WipView>& views) {
  for (WipView& view : views)
    for (DexCell& chain : view.cells) DexFreeCell(&chain);
}

void FreeStagedSolids(pslist* solids) {
  pslist* kept = ncEngine.solids;
  ncEngine.solids = solids;
  FreeSolidsList();
  ncEngine.solids = kept;
}

using Bytes = std::vector<std::uint8_t>;

// A regular file read in parts of known size, never past its end.
class WipFileParts {
 public:
  WipFileParts(std::FILE* file, std::uint64_t size) : file_(file), left_(size) {}

  std::uint64_t Left() const { return left_; }
  bool ReadFailed() const { return readFailed_; }

  // The next `count` bytes into part; false when the file holds fewer or
  // the read fails.
  bool Next(std::uint64_t count, Bytes& part) {
    if (count > left_) return false;
    part.resize(static_cast<std::size_t>(count));
    if (count > 0 && std::fread(part.data(), 1, part.size(), file_) != part.size()) {
      readFailed_ = true;
      return false;
    }
    left_ -= count;
    return true;
  }

 private:
  std::FILE* file_;
  std::uint64_t left_;
  bool readFailed_ = false;
};

bool FieldStartsWith(const std::uint8_t* field, const std::string& text) {
  return std::memcmp(field, text.data(), text.size()) == 0;
}

WipError ReadWipHeader(const Bytes& bytes) {
  if (!FieldStartsWith(bytes.data() + kWipVersionAt, FormatText("%s %s", kWipTag, kWipVersion)))
    return NcText(IDS_WIP_BAD_VERSION);
  const int mode = ncEngine.colorModeInUse != 0 ? 24 : 8;
  if (!FieldStartsWith(bytes.data() + kWipColorModeAt, FormatText("%s %d", "ColorMode", mode))) {
    const int other = mode == 24 ? 8 : 24;
    return FormatText(NcText(IDS_WIP_BIT_MODE), other, other);
  }
  return {};
}

// The counts the header gives for the parts that follow it.
struct WipHeaderCounts {
  std::int16_t historyLength = 0;
  std::uint16_t views = 0;
  std::uint32_t solids = 0;
  int modelGrids = 0, modelLayout = kWipModelPlain;

  explicit WipHeaderCounts(const Bytes& header) {
    const NcByteReader in(header.data(), header.size());
    historyLength = static_cast<std::int16_t>(in.U16At(kWipHistoryLengthAt));
    views = in.U16At(kWipWindowCountAt);
    solids = in.U32At(kWipSolidCountAt);
    const int model = in.U16At(kWipModelGridCountAt);
    modelGrids = model & ((1 << kWipModelLayoutShift) - 1);
    modelLayout = model >> kWipModelLayoutShift;
  }

  // The fewest bytes after the header that hold the parts: views without
  // cells and solids without values.
  std::uint64_t LeastSize() const {
    return static_cast<std::uint64_t>(historyLength) + std::uint64_t{views} * kWipViewportSize +
           std::uint64_t{solids} * kWipSolidHeadSize;
  }
};

WipError ReadHistory(const Bytes& text, std::string& history) {
  if (text.back() != 0) return NcText(IDS_WIP_CORRUPTED);
  history.assign(reinterpret_cast<const char*>(text.data()));
  return {};
}

// Moves a stored range that reaches past the window's edge back inside it,
// taking the pan along so the view still shows the same cells.
void ShiftIntoWindow(int& first, int length, int size, float& pan) {
  const int overflow = first + length - size;
  if (overflow <= 0) return;
  first -= overflow;
  pan += static_cast<float>(overflow);
}

bool ReadWipWindow(NcByteReader& in, WipView& view) {
  view.left = in.U16();
  view.width = in.U16();
  view.height = in.U16();
  view.top = in.U16();
  for (float& value : view.viewMatrix) value = in.F32();
  for (float& value : view.savedViewMatrix) value = in.F32();
  view.panX = in.F32();
  view.panY = in.F32();
  view.savedPanX = in.F32();
  view.savedPanY = in.F32();
  view.scale = in.F32();
  in.Skip(4);
  view.viewWords[0] = in.U32();
  view.viewWords[1] = in.U32();
  view.flipped = in.U8();
  in.Skip(3 + 4);  // the view flags come from the current settings
  view.rectWidth = in.U16();
  view.rectHeight = in.U16();
  view.firstColumn = in.U16();
  view.firstRow = in.U16();
  if (!in.ok) return false;
  if (view.width < 1 || view.width > kMaxGridColumns || view.height < 1 ||
      view.height > kMaxGridRows)
    return false;
  if (view.rectWidth > view.width || view.rectHeight > view.height) return false;
  ShiftIntoWindow(view.firstColumn, view.rectWidth, view.width, view.panX);
  ShiftIntoWindow(view.firstRow, view.rectHeight, view.height, view.panY);
  for (float value : {view.panX, view.panY, view.savedPanX, view.savedPanY, view.scale})
    if (!Finite(value)) return false;
  return true;
}

bool ReadWipCellCounts(NcByteReader& in, WipView& view) {
  const std::size_t cells = static_cast<std::size_t>(view.rectWidth) * view.rectHeight;
  if (cells * 2 > in.Left()) return false;
  view.counts.resize(cells);
  for (std::int16_t& count : view.counts) {
    count = in.I16();
    if (count < 0) return false;
  }
  return in.ok;
}

bool ValidSegment(std::uint16_t nearCode, std::uint16_t farCode, float nearDepth, float farDepth) {
  const int colors = CurrentColorMap.entryCount;
  return nearCode < colors && farCode < colors && Finite(nearDepth) && Finite(farDepth) && nearDepth >= farDepth;
}

// How a grid's segment records give their tags: a view's hold the motion
// numbers of its faces, the verdict model's the whole tags, whose flags
// are only those a cut leaves.
enum class WipTags { kMotions, kWhole };

bool ValidTag(std::uint32_t word, WipTags tags) {
  constexpr std::uint32_t kKeptFlags = kDexTagBuilt | kDexTagFixture;
  return tags == WipTags::kMotions ? word <= kMaxTagMotion : (word & kDexTagFlagMask & ~kKeptFlags) == 0;
}

// Reads one cell's segments into its chain, empty before. Empty on success.
// The verdict model's chains must run front to back without overlaps, as
// its cuts take them to.
WipError ReadCellChain(NcByteReader& in, int count, WipTags tags, float depthReach, DexCell& chain, float& rowFar,
                       float& rowNear) {
  Dexblock* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const std::uint16_t nearCode = in.U16(), farCode = in.U16();
    const float nearDepth = in.F32(), farDepth = in.F32();
    const std::uint32_t nearWord = in.U32(), farWord = in.U32();
    if (!in.ok) return NcText(IDS_WIP_READ_FAILED);
    if (!ValidSegment(nearCode, farCode, nearDepth, farDepth) || !ValidTag(nearWord, tags) ||
        !ValidTag(farWord, tags) || (tags == WipTags::kWhole && last != nullptr && nearDepth > last->farDepth) ||
        !(std::fabs(nearDepth) <= depthReach && std::fabs(farDepth) <= depthReach))
      return NcText(IDS_WIP_CORRUPTED);
    Dexblock* segment = DexLinkAfter(&chain, last);
    if (segment == nullptr) return NcText(IDS_OUT_OF_MEMORY);
    const bool whole = tags == WipTags::kWhole;
    *segment = Dexblock{nullptr,    nearCode, farCode, nearDepth, farDepth,
                        whole ? nearWord : (nearWord << kDexTagMotionShift) | kDexTagBuilt,
                        whole ? farWord : farWord << kDexTagMotionShift};
    last = segment;
    rowFar = std::min(rowFar, farDepth);
    rowNear = std::max(rowNear, nearDepth);
  }
  return {};
}

// Makes a row keep the columns from its first to its last chain in the
// file, whose counts start at `next`. False when there was no memory.
bool KeepChainColumns(WipView& view, int row, std::size_t next) {
  int first = view.rectWidth, last = -1;
  for (int k = 0; k < view.rectWidth; ++k)
    if (view.counts[next + k] > 0) first = std::min(first, k), last = k;
  return view.cells.Keep(row, view.firstColumn + first, view.firstColumn + last);
}

// Builds a grid's chains, row by row over its rectangle, each cell's from
// as many segment records as its count gives; `records(n)` gives the
// reader at the records of the rectangle's nth cell.
template <class Records>
WipError BuildGridChains(WipView& view, WipTags tags, Records records) {
  view.cells.Reset(view.width, view.height);
  view.rowFar.assign(static_cast<std::size_t>(view.height) + 1, 1e7f);
  view.rowNear.assign(static_cast<std::size_t>(view.height) + 1, -1e7f);
  std::size_t next = 0;
  for (int row = view.firstRow; row < view.firstRow + view.rectHeight; ++row) {
    if (!KeepChainColumns(view, row, next)) return NcText(IDS_OUT_OF_MEMORY);
    for (int column = view.firstColumn; column < view.firstColumn + view.rectWidth; ++column) {
      DexCell* chain = view.cells.Kept(column, row);
      const std::size_t cell = next++;
      if (chain == nullptr) continue;  // the row's chains lie elsewhere
      WipError error = ReadCellChain(records(cell), view.counts[cell], tags, view.depthReach, *chain,
                                     view.rowFar[row], view.rowNear[row]);
      if (!error.empty()) return error;
    }
  }
  return {};
}

// Reads a grid's segment records, as many as its counts give.
WipError ReadWipGrid(WipFileParts& file, WipView& view, WipTags tags = WipTags::kMotions) {
  std::uint64_t segments = 0;
  for (std::int16_t count : view.counts) segments += static_cast<std::uint64_t>(count);
  Bytes part;
  if (!file.Next(segments * kWipSegmentSize, part)) return NcText(IDS_WIP_CORRUPTED);
  NcByteReader in(part.data(), part.size());
  return BuildGridChains(view, tags, [&in](std::size_t) -> NcByteReader& { return in; });
}

bool KnownSolidType(std::uint16_t type) {
  return type == kNcSolidStock || type == kNcSolidDesign || type == kNcSolidFixture;
}

WipError ReadSolidRecord(WipFileParts& file, WipSolid& solid) {
  Bytes part;
  if (!file.Next(kWipSolidHeadSize, part)) return NcText(IDS_WIP_CORRUPTED);
  NcByteReader head(part.data(), part.size());
  solid.solidType = head.U16();
  solid.primitiveType = head.U16();
  if (!KnownSolidType(solid.solidType)) return NcText(IDS_WIP_CORRUPTED);
  const WipError unreadable = NcText(IDS_WIP_SOLID_READ_FAILED);
  int floats = 0;
  switch (solid.primitiveType) {
    case kNcPrimBox: floats = 6; break;
    case kNcPrimCylinder: floats = 7; break;
    case kNcPrimProfile: floats = 6; break;
    default:
      WriteLogText(FormatText(NcText(IDS_WIP_UNKNOWN_PRIMITIVE), solid.primitiveType));
      return unreadable;
  }
  const bool profile = solid.primitiveType == kNcPrimProfile;
  if (!file.Next(4 * floats + (profile ? 4 : 0), part)) return unreadable;
  NcByteReader in(part.data(), part.size());
  for (int i = 0; i < floats; ++i) solid.values[i] = in.F32();
  if (profile) {
    const std::uint64_t points = in.U32();
    if (!file.Next(points * kWipProfilePointSize, part)) return unreadable;
    NcByteReader pointsIn(part.data(), part.size());
    solid.points.resize(static_cast<std::size_t>(points) * 2);
    for (float& value : solid.points) value = pointsIn.F32();
  }
  for (int i = 0; i < floats; ++i)
    if (!Finite(solid.values[i])) return NcText(IDS_WIP_CORRUPTED);
  for (float value : solid.points)
    if (!Finite(value)) return NcText(IDS_WIP_CORRUPTED);
  return {};
}

// Appends a box or cylinder node of the record to the solids list.
bool AppendPrimitiveNode(const WipSolid& solid) {
  pslist* node = NcAllocZeroed<pslist>();
  void* primitive = nullptr;
  if (solid.primitiveType == kNcPrimBox) {
    auto* box = NcAllocZeroed<BoxPrimitive>();
    if (box != nullptr) std::memcpy(box->first, solid.values, 6 * sizeof(float));
    primitive = box;
  } else {
    auto* cylinder = NcAllocZeroed<CylinderPrimitive>();
    if (cylinder != nullptr) std::memcpy(cylinder->first, solid.values, 7 * sizeof(float));
    primitive = cylinder;
  }
  if (node == nullptr || primitive == nullptr) {
    if (node != nullptr) NcFree(node);
    if (primitive != nullptr) nc_free(0, primitive);
    return false;
  }
  node->primitive = primitive;
  node->primitiveType = solid.primitiveType;
  node->solidType = solid.solidType;
  NcAppendSolid(node);
  return true;
}

bool AppendProfileNode(const WipSolid& solid) {
  FreeProfilePoints();
  for (std::size_t i = 0; i + 1 < solid.points.size(); i += 2)
    if (!NcAppendProfilePoint(solid.points[i], solid.points[i + 1])) return false;
  const float* v = solid.values;
  return NcCreateProfileSweep(v[0], v[1], v[2], v[3], v[4], v[5], solid.solidType);
}

// Builds the records' nodes and solids in a list of their own, leaving the
// engine's solids list and entered profile points as they were.
WipError BuildSolids(const std::vector<WipSolid>& records, WipContents& contents) {
  pslist* keptSolids = ncEngine.solids;
  NcProfilePoint* keptHead = ncEngine.profileHead;
  NcProfilePoint* keptLast = ncEngine.profileLast;
  const std::int32_t keptCount = ncEngine.profileCount;
  ncEngine.solids = nullptr;
  ncEngine.profileHead = ncEngine.profileLast = nullptr;
  ncEngine.profileCount = 1;
  bool built = true;
  for (const WipSolid& solid : records) {
    contents.hadProfile |= solid.primitiveType == kNcPrimProfile;
    built = solid.primitiveType == kNcPrimProfile ? AppendProfileNode(solid) : AppendPrimitiveNode(solid);
    if (!built) break;
  }
  built = built && BuildSolidsFromPrimitives();
  FreeProfilePoints();
  contents.solids = ncEngine.solids;
  ncEngine.solids = keptSolids;
  ncEngine.profileHead = keptHead;
  ncEngine.profileLast = keptLast;
  ncEngine.profileCount = keptCount;
  if (built) return {};
  FreeStagedSolids(contents.solids);
  contents.solids = nullptr;
  return NcText(IDS_WIP_SOLIDS_FAILED);
}

// The solid records one at a time: a count the file cannot hold ends at
// the first record that is none, before memory is taken for the count.
WipError ReadWipSolids(WipFileParts& file, std::uint32_t count, std::vector<WipSolid>& records) {
  for (std::uint32_t n = 0; n < count; ++n) {
    WipError error = ReadSolidRecord(file, records.emplace_back());
    if (!error.empty()) return error;
  }
  return {};
}

// A view's window record and its cell counts.
bool ReadWipViewTable(WipFileParts& file, WipView& view) {
  Bytes part;
  if (!file.Next(kWipViewportSize, part)) return false;
  NcByteReader window(part.data(), part.size());
  if (!ReadWipWindow(window, view)) return false;
  const std::uint64_t cells = static_cast<std::uint64_t>(view.rectWidth) * view.rectHeight;
  if (!file.Next(cells * 2, part)) return false;
  NcByteReader counts(part.data(), part.size());
  return ReadWipCellCounts(counts, view);
}

// A grid record of the verdict model. The rectangle must lie inside the
// grid as it was written.
bool ReadModelGridRecord(NcByteReader& in, WipView& grid) {
  grid.width = in.U16();
  grid.height = in.U16();
  for (float& value : grid.viewMatrix) value = in.F32();
  grid.panX = in.F32();
  grid.panY = in.F32();
  grid.scale = in.F32();
  grid.rectWidth = in.U16();
  grid.rectHeight = in.U16();
  grid.firstColumn = in.U16();
  grid.firstRow = in.U16();
  if (!in.ok || grid.width < 1 || grid.height < 1 || grid.firstColumn + grid.rectWidth > grid.width ||
      grid.firstRow + grid.rectHeight > grid.height)
    return false;
  for (float value : grid.viewMatrix)
    if (!Finite(value)) return false;
  return Finite(grid.panX) && Finite(grid.panY) && Finite(grid.scale) && grid.scale > 0.0f;
}

// How far a record may stray from the layout the build would make: the
// file's solids are built anew, and their facets may differ a little from
// those the model was built from (another number of sides, say).
constexpr float kLayoutCellSlack = 2.0f;     // cells
constexpr float kLayoutShare = 0.01f;        // of the size laid out
constexpr float kTurnSlack = 1e-4f;          // in a turn's entries

bool Near(float value, float laid, float slack) { return std::fabs(value - laid) <= slack; }
float SizeSlack(float laid) { return kLayoutCellSlack + kLayoutShare * std::fabs(laid); }

// A turn's entry: image axis `image` from model axis `model`, of a layout
// turn or a view matrix (whose rows are the layout turn's).
float TurnAt(const float* turn, int stride, int image, int model) { return turn[model * stride + image]; }

// The turn of the table between the layout's first grid and the file's:
// rotation = layout turn transposed times file turn; false when it is no
// rotation.
bool TableTurn(const NcVerdictGridLayout& laid, const WipView& grid, float rotation[3][3]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) sum += TurnAt(laid.turn, 3, k, r) * TurnAt(grid.viewMatrix, 4, k, c);
      rotation[r][c] = sum;
    }
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      float dot = 0.0f;
      for (int k = 0; k < 3; ++k) dot += rotation[k][a] * rotation[k][b];
      if (!Near(dot, a == b ? 1.0f : 0.0f, kTurnSlack)) return false;
    }
  return true;
}

// Whether a grid record lies where the build lays the grid for the file's
// own solids, turned with the table as every grid of the model is: its
// turn the layout's turned, its scale one over the cell size, its size and
// the image of the model's origin where the layout puts them.
bool FitsLayout(const WipView& grid, const NcVerdictGridLayout& laid, const float rotation[3][3], float cellSize) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      float turned = 0.0f;
      for (int k = 0; k < 3; ++k) turned += TurnAt(laid.turn, 3, r, k) * rotation[k][c];
      if (!Near(TurnAt(grid.viewMatrix, 4, r, c), turned, kTurnSlack)) return false;
    }
  const float width = static_cast<float>(laid.width), height = static_cast<float>(laid.height);
  return Near(grid.scale * cellSize, 1.0f, kTurnSlack) && Near(static_cast<float>(grid.width), width, SizeSlack(width)) &&
         Near(static_cast<float>(grid.height), height, SizeSlack(height)) &&
         Near(grid.width * 0.5f - grid.panX, width * 0.5f - laid.panX, SizeSlack(width)) &&
         Near(grid.height * 0.5f - grid.panY, height * 0.5f - laid.panY, SizeSlack(height));
}

// The layout the build makes of the file's solids at the model's cell size,
// in inches or millimetres as the file was written; none when the cell
// size is neither's. A model in the plain layout may also have the cells
// of the first builds that kept it.
bool LayoutOfCellSize(const pslist* solids, float cellSize, bool plain, NcVerdictLayout& layout) {
  for (bool metric : {true, false}) {
    NcVerdictBuild build;
    build.solids = const_cast<pslist*>(solids);  // the layout only reads them
    build.metric = metric;
    layout = NcVerdictLayoutOf(build);
    if (layout.gridCount == 0) continue;
    if (Near(cellSize, layout.cellSize, kLayoutShare * layout.cellSize)) return true;
    const float first = NcFirstVerdictCellSize(layout.extent, metric);
    if (plain && Near(cellSize, first, kLayoutShare * first)) {
      build.cellSize = first;
      layout = NcVerdictLayoutOf(build);
      return layout.gridCount > 0;
    }
  }
  return false;
}

// The model's head, and the layout of the file's solids that it must fit.
WipError ReadModelHead(NcByteReader& in, const pslist* solids, int gridCount, bool plain, WipModel& model,
                       NcVerdictLayout& layout) {
  model.cellSize = in.F32();
  for (float& value : model.fixtureLow) value = in.F32();
  for (float& value : model.fixtureHigh) value = in.F32();
  if (!in.ok || !Finite(model.cellSize) || !(model.cellSize > 0.0f)) return NcText(IDS_WIP_CORRUPTED);
  for (int i = 0; i < 3; ++i)
    if (!Finite(model.fixtureLow[i]) || !Finite(model.fixtureHigh[i])) return NcText(IDS_WIP_CORRUPTED);
  if (!LayoutOfCellSize(solids, model.cellSize, plain, layout) || layout.gridCount != gridCount)
    return NcText(IDS_WIP_MODEL_MISFIT);
  model.grids.resize(static_cast<std::size_t>(gridCount));
  model.fixturesUnseen = layout.unseenLow[0] <= layout.unseenHigh[0];
  return {};
}

// Checks the model's grid against the layout (the first grid gives the
// table's turn), and bounds its depths by the reach of the model's material.
WipError CheckModelGrid(WipModel& model, std::size_t index, const NcVerdictLayout& layout, float rotation[3][3]) {
  WipView& grid = model.grids[index];
  if (index == 0 && !TableTurn(layout.grids[0], grid, rotation)) return NcText(IDS_WIP_MODEL_MISFIT);
  if (!FitsLayout(grid, layout.grids[index], rotation, model.cellSize)) return NcText(IDS_WIP_MODEL_MISFIT);
  grid.depthReach = (1.0f + kLayoutShare) * layout.farthest * grid.scale + kLayoutCellSlack;
  return {};
}

// The model in the plain layout: each grid's record, counts and segments.
WipError ReadPlainModel(WipFileParts& file, const pslist* solids, int gridCount, WipModel& model) {
  const WipError corrupted = NcText(IDS_WIP_CORRUPTED);
  Bytes part;
  if (!file.Next(kWipModelHeadSize, part)) return corrupted;
  NcByteReader head(part.data(), part.size());
  NcVerdictLayout layout;
  WipError error = ReadModelHead(head, solids, gridCount, true, model, layout);
  if (!error.empty()) return error;
  float rotation[3][3];
  for (std::size_t i = 0; i < model.grids.size(); ++i) {
    WipView& grid = model.grids[i];
    if (!file.Next(kWipModelGridSize, part)) return corrupted;
    NcByteReader record(part.data(), part.size());
    if (!ReadModelGridRecord(record, grid)) return corrupted;
    if (!(error = CheckModelGrid(model, i, layout, rotation)).empty()) return error;
    const std::uint64_t cells = static_cast<std::uint64_t>(grid.rectWidth) * grid.rectHeight;
    if (!file.Next(cells * 2, part)) return corrupted;
    NcByteReader counts(part.data(), part.size());
    if (!ReadWipCellCounts(counts, grid)) return corrupted;
    if (!(error = ReadWipGrid(file, grid, WipTags::kWhole)).empty()) return error;
  }
  return {};
}

// A run of equal cells: where it ends among the rectangle's cells, and
// its cells' segment records.
struct WipRun {
  std::size_t end;
  const std::uint8_t* records;
  std::size_t bytes;
};

// A grid's runs, which must cover its rectangle exactly; each run's cells
// take its segment count.
bool ReadCellRuns(NcByteReader& in, WipView& grid, std::vector<WipRun>& runs) {
  const std::size_t cells = static_cast<std::size_t>(grid.rectWidth) * grid.rectHeight;
  grid.counts.assign(cells, 0);
  runs.clear();
  for (std::size_t at = 0; at < cells;) {
    const std::uint64_t length = in.Varint(), count = in.Varint();
    if (!in.ok || length == 0 || length > cells - at || count > 0x7FFF || (length > 1 && count > kWipMostRunSegments))
      return false;
    const std::size_t bytes = static_cast<std::size_t>(count) * kWipSegmentSize;
    const std::uint8_t* records = in.Take(bytes);
    if (records == nullptr) return false;
    std::fill_n(grid.counts.begin() + static_cast<std::ptrdiff_t>(at), length, static_cast<std::int16_t>(count));
    at += static_cast<std::size_t>(length);
    runs.push_back({at, records, bytes});
  }
  return true;
}

// The model in runs: the part whole, its checksum checked before any of it
// is read.
WipError ReadModelRuns(WipFileParts& file, const pslist* solids, int gridCount, WipModel& model) {
  const WipError corrupted = NcText(IDS_WIP_CORRUPTED);
  Bytes part;
  if (!file.Next(kWipModelCheckSize, part)) return corrupted;
  NcByteReader check(part.data(), part.size());
  const std::uint32_t size = check.U32(), crc = check.U32();
  if (!file.Next(size, part)) return corrupted;
  if (NcCrc32(part.data(), part.size()) != crc) return NcText(IDS_WIP_MODEL_CHECKSUM);
  NcByteReader in(part.data(), part.size());
  NcVerdictLayout layout;
  WipError error = ReadModelHead(in, solids, gridCount, false, model, layout);
  if (!error.empty()) return error;
  float rotation[3][3];
  std::vector<WipRun> runs;
  for (std::size_t i = 0; i < model.grids.size(); ++i) {
    WipView& grid = model.grids[i];
    if (!ReadModelGridRecord(in, grid)) return corrupted;
    if (!(error = CheckModelGrid(model, i, layout, rotation)).empty()) return error;
    if (!ReadCellRuns(in, grid, runs)) return corrupted;
    std::size_t run = 0;
    NcByteReader records(nullptr, 0);
    error = BuildGridChains(grid, WipTags::kWhole, [&](std::size_t cell) -> NcByteReader& {
      while (cell >= runs[run].end) ++run;
      records = NcByteReader(runs[run].records, runs[run].bytes);
      return records;
    });
    if (!error.empty()) return error;
  }
  return in.Left() == 0 ? WipError{} : corrupted;
}

// The verdict model after the solids, in the layout the header names,
// checked against the file's own solids.
WipError ReadWipVerdictModel(WipFileParts& file, const WipHeaderCounts& counts, const pslist* solids,
                             WipModel& model) {
  if (counts.modelGrids > NcVerdictModel::kMostGrids) return NcText(IDS_WIP_CORRUPTED);
  switch (counts.modelLayout) {
    case kWipModelPlain: return ReadPlainModel(file, solids, counts.modelGrids, model);
    case kWipModelRuns: return ReadModelRuns(file, solids, counts.modelGrids, model);
    default: return NcText(IDS_WIP_BAD_VERSION);
  }
}

WipError ReadParts(WipFileParts& file, WipContents& contents) {
  Bytes part;
  if (!file.Next(kWipHeaderSize, part)) return NcText(IDS_WIP_READ_FAILED);
  WipError error = ReadWipHeader(part);
  if (!error.empty()) return error;
  const WipHeaderCounts counts(part);
  if (counts.historyLength < 1 || counts.LeastSize() > file.Left()) return NcText(IDS_WIP_CORRUPTED);
  if (!file.Next(static_cast<std::uint64_t>(counts.historyLength), part)) return NcText(IDS_WIP_READ_FAILED);
  if (!(error = ReadHistory(part, contents.history)).empty()) return error;
  contents.views.resize(counts.views);
  for (WipView& view : contents.views)
    if (!ReadWipViewTable(file, view)) return NcText(IDS_WIP_CORRUPTED);
  for (WipView& view : contents.views)
    if (!(error = ReadWipGrid(file, view)).empty()) return error;
  std::vector<WipSolid> solids;
  if (!(error = ReadWipSolids(file, counts.solids, solids)).empty()) return error;
  // The model is checked against the solids built from the file.
  if (!(error = BuildSolids(solids, contents)).empty()) return error;
  if (counts.modelGrids > 0 &&
      !(error = ReadWipVerdictModel(file, counts, contents.solids, contents.model)).empty())
    return error;
  // The last part ends the file.
  return file.Left() == 0 ? WipError{} : NcText(IDS_WIP_CORRUPTED);
}

WipError ReadContents(std::FILE* file, WipContents& contents) {
  struct stat status;
  if (::fstat(fileno(file), &status) != 0) return NcText(IDS_WIP_READ_FAILED);
  WipFileParts parts(file, static_cast<std::uint64_t>(status.st_size));
  const WipError error = ReadParts(parts, contents);
  return parts.ReadFailed() ? WipError(NcText(IDS_WIP_READ_FAILED)) : error;
}

void CloseEveryView() {
  while (ViewGraphicsContext* window = ncEngine.viewList) {
    DestroyWindowContext(window);
    NcHost().CloseVerificationView(window);
  }
}

// The drawing transform of a view: its rotation scaled, the origin at the
// window's centre less the pan.
void DeriveDrawingMatrix(ViewGraphicsContext* window) {
  float* m = window->drawingMatrix;
  std::memcpy(m, window->viewMatrix, sizeof window->drawingMatrix);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m[row * 4 + column] *= window->viewScale;
  m[12] = window->gridWidth * 0.5f - window->panX;
  m[13] = window->gridHeight * 0.5f - window->panY;
  m[14] = 0.0f;
}

// Gives a placed grid the file's chains, row depth bounds and rectangle.
void TakeGridCells(ViewGraphicsContext* window, WipView& view) {
  window->viewRect[0] = static_cast<std::int16_t>(view.firstColumn);
  window->viewRect[1] = static_cast<std::int16_t>(view.firstColumn + view.rectWidth - 1);
  window->viewRect[2] = static_cast<std::int16_t>(view.firstRow);
  window->viewRect[3] = static_cast<std::int16_t>(view.firstRow + view.rectHeight - 1);
  window->cells = std::move(view.cells);
  view.cells.Reset(0, 0);
  window->rowFarDepth = std::move(view.rowFar);
  window->rowNearDepth = std::move(view.rowNear);
  window->materialBounded = 0;  // the file's tables are not trusted as bounds
  window->gridBuilt = 1;
}

void InstallView(ViewGraphicsContext* window, WipView& view) {
  SizeViewGrid(window, view.width, view.height);
  std::memcpy(window->viewMatrix, view.viewMatrix, sizeof window->viewMatrix);
  std::memcpy(window->savedViewMatrix, view.savedViewMatrix, sizeof window->savedViewMatrix);
  window->panX = view.panX;
  window->panY = view.panY;
  window->savedPanX = view.savedPanX;
  window->savedPanY = view.savedPanY;
  window->viewScale = view.scale;
  window->viewWords[0] = view.viewWords[0];
  window->viewWords[1] = view.viewWords[1];
  window->flippedView = view.flipped;
  TakeGridCells(window, view);
  DeriveDrawingMatrix(window);
  // The cuts that follow go through the view as it was written.
  SetImageTransform(window);
  ViewGraphicsContext** link = &ncEngine.viewList;
  while (*link != nullptr) link = &(*link)->next;
  *link = window;
}

// The verdict model of the file in hand; a file without one leaves none,
// and the views decide the errors of the cuts that follow until the next
// build.
void InstallModel(WipModel& staged) {
  if (staged.grids.empty()) {
    FreeVerdictModel();
    return;
  }
  auto model = std::make_unique<NcVerdictModel>();
  model->cellSize = staged.cellSize;
  std::copy(staged.fixtureLow, staged.fixtureLow + 3, model->fixtureLow);
  std::copy(staged.fixtureHigh, staged.fixtureHigh + 3, model->fixtureHigh);
  // The grids may lie turned with the table: the views decide near any
  // fixture rather than near ones the layout finds where they stood.
  if (staged.fixturesUnseen) {
    std::copy(staged.fixtureLow, staged.fixtureLow + 3, model->unseenLow);
    std::copy(staged.fixtureHigh, staged.fixtureHigh + 3, model->unseenHigh);
  }
  for (WipView& view : staged.grids) {
    ViewGraphicsContext& grid = model->grids[model->gridCount++];
    PlaceVerdictGrid(grid, view.width, view.height, view.viewMatrix, view.panX, view.panY, view.scale);
    TakeGridCells(&grid, view);
  }
  InstallVerdictModel(std::move(model));
}

// Replaces the views and the solids list by the file's. Only opening a new
// window can fail here; the views opened so far then stay open.
bool InstallContents(WipContents& contents) {
  CloseEveryView();
  FreeSolidsList();
  ncEngine.solids = contents.solids;
  contents.solids = nullptr;
  if (contents.hadProfile) FreeProfilePoints();
  ncWip.history = contents.history;
  InstallModel(contents.model);
  for (WipView& view : contents.views) {
    ViewGraphicsContext* window =
        NcHost().OpenVerificationView(view.left, view.top, view.width, view.height);
    if (window == nullptr) return false;
    InstallView(window, view);
  }
  ncWip.holdsState = true;
  NcFloorReports().viewsReplaced();
  return true;
}

WipError ReadWip(const std::string& path, bool& silentFailure) {
  // Read only and regular only: a write-protected WIP still reads, and a
  // pipe or device is refused before it can block or never end.
  std::string reason;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(path, "rb", reason), &std::fclose);
  if (file == nullptr) return FormatText(NcText(IDS_WIP_OPEN_READ_FAILED), path.c_str());
  WipContents contents;
  WipError error;
  try {
    error = ReadContents(file.get(), contents);
  } catch (const std::bad_alloc&) {
    error = NcText(IDS_OUT_OF_MEMORY);
  }
  if (error.empty()) {
    AppendMessageLine(path);
    silentFailure = !InstallContents(contents);
  }
  FreeChains(contents.views);
  FreeChains(contents.model.grids);
  FreeStagedSolids(contents.solids);
  return error;
}

}  // namespace

int ReadWipFile(const std::string& path, std::string* message) {
  SetWaitCursor(true);
  ShowStatusText(FormatMessageText(IDS_WIP_READING, path.c_str()));
  bool silentFailure = false;
  const WipError error = ReadWip(path, silentFailure);
  if (!error.empty()) {
    ReportMessage(error);
    if (message != nullptr) *message = error;
  } else if (!silentFailure) {
    ShowStatusText(FormatMessageText(IDS_WIP_DONE_READING, path.c_str()));
  }
  SetWaitCursor(false);
  return error.empty() && !silentFailure ? 0 : -1;
}
