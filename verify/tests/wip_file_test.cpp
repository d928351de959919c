#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/node_pools.h"
#include "support/view_fixture.h"
#include "test_support/damaged_bytes.h"
#include "test_support/file_size_limit.h"
#include "verify/cut/verdict_model.h"
#include "verify/files/byte_records.h"
#include "verify/view/dexel_grid.h"
#include "verify/files/wip_file.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/rotate_table.h"

namespace {

// A host that opens views as the shell would: off-screen contexts owned by
// the host, at the position asked for.
class ViewOpeningHost : public RecordingHost {
 public:
  struct Opened {
    std::unique_ptr<ViewGraphicsContext> view;
    int left, top;
  };
  std::vector<Opened> opened;
  int closed = 0;

  void ViewWindowPosition(const ViewGraphicsContext*, int& left, int& top) override {
    left = 30;
    top = 40;
  }
  ViewGraphicsContext* OpenVerificationView(int left, int top, int, int) override {
    opened.push_back({std::make_unique<ViewGraphicsContext>(), left, top});
    return opened.back().view.get();
  }
  void CloseVerificationView(ViewGraphicsContext*) override { ++closed; }
};

using Bytes = std::vector<std::uint8_t>;

// One segment as the file keeps it.
struct SegmentValues {
  std::uint16_t nearCode, farCode;
  float nearDepth, farDepth;
  std::uint32_t nearMotion, farMotion;
  bool operator==(const SegmentValues&) const = default;
};

using CellChains = std::vector<std::vector<SegmentValues>>;

// The verdict model as a file keeps it: its head, and each grid's
// placement and chains with their whole tags.
struct ModelGridValues {
  int width, height;
  std::vector<float> placement;  // view matrix, pan x, pan y, scale
  std::vector<std::int16_t> rect;
  std::vector<std::vector<std::vector<std::uint32_t>>> chains;  // codes, depth bits and tags of each segment
  bool operator==(const ModelGridValues&) const = default;
};

struct ModelValues {
  std::vector<float> head;  // cell size, fixture box
  std::vector<ModelGridValues> grids;
  bool operator==(const ModelValues&) const = default;
};

ModelValues ModelInHand() {
  ModelValues values;
  const NcVerdictModel* model = TheVerdictModel();
  if (model == nullptr) return values;
  values.head = {model->cellSize};
  values.head.insert(values.head.end(), model->fixtureLow, model->fixtureLow + 3);
  values.head.insert(values.head.end(), model->fixtureHigh, model->fixtureHigh + 3);
  for (int i = 0; i < model->gridCount; ++i) {
    const ViewGraphicsContext& grid = model->grids[i];
    ModelGridValues g{grid.gridWidth, grid.gridHeight, {grid.viewMatrix, grid.viewMatrix + 16},
                      {grid.viewRect, grid.viewRect + 4}, {}};
    g.placement.insert(g.placement.end(), {grid.panX, grid.panY, grid.viewScale});
    for (std::size_t cell = 0; cell < grid.cells.size(); ++cell) {
      std::vector<std::vector<std::uint32_t>> chain;
      for (const Dexblock* s = grid.cells[cell]; s != nullptr; s = s->next) {
        std::uint32_t nearBits, farBits;
        std::memcpy(&nearBits, &s->nearDepth, 4);
        std::memcpy(&farBits, &s->farDepth, 4);
        chain.push_back({s->nearCode, s->farCode, nearBits, farBits, s->nearTag, s->farTag});
      }
      g.chains.push_back(chain);
    }
    values.grids.push_back(g);
  }
  return values;
}

class WipFileTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SetNcHost(&viewHost);
    ncWip = NcWipState{};
    ncWip.toolpathPath = "/jobs/part.apt";
    wipPath = ::testing::TempDir() + "kolbrane-wip-" + std::to_string(getpid()) + ".wip";
    std::remove(wipPath.c_str());
    ncEngine.currentWipName = wipPath;
  }

  void TearDown() override {
    for (auto& opened : viewHost.opened) DestroyWindowContext(opened.view.get());
    std::remove(wipPath.c_str());
    ncWip = NcWipState{};
    ViewTest::TearDown();
  }

  // Whether a file named after the WIP file is left beside it.
  bool FileBesideTheWip() const {
    const std::filesystem::path wip(wipPath);
    for (const auto& entry : std::filesystem::directory_iterator(wip.parent_path()))
      if (entry.path().filename().string().rfind(wip.filename().string() + ".", 0) == 0) return true;
    return false;
  }

  static void AddSegment(ViewGraphicsContext* view, int column, int row, const SegmentValues& s) {
    DexAppendSegment(view->cells.ToFill(column, row),
                     Dexblock{nullptr, s.nearCode, s.farCode, s.nearDepth, s.farDepth,
                              (s.nearMotion << kDexTagMotionShift) | kDexTagBuilt,
                              s.farMotion << kDexTagMotionShift});
  }

  // A 10 x 8 view whose material rectangle is columns 2..7, rows 1..5, with
  // cells of none, one and two segments; a box, a cylinder and a profile
  // in the solids list.
  ViewGraphicsContext* MakeState() {
    ViewGraphicsContext* view = AddView(10, 8, 2.0f, 1.0f, -1.0f);
    TurnView(view, 30.0f, 20.0f);
    for (int i = 0; i < 16; ++i) view->savedViewMatrix[i] = static_cast<float>(i) * 0.5f;
    view->savedPanX = 3.5f;
    view->savedPanY = -2.25f;
    view->viewWords[0] = 0xA1B2C3D4u;
    view->viewWords[1] = 7;
    view->flippedView = 1;
    const std::int16_t rect[4] = {2, 7, 1, 5};
    std::copy(rect, rect + 4, view->viewRect);
    for (int row = 1; row <= 5; ++row)
      for (int column = 2; column <= 7; ++column) {
        const int n = (row + column) % 3;
        for (int k = 0; k < n; ++k) {
          const float top = 10.0f - 4.0f * k + 0.125f * column;
          AddSegment(view, column, row,
                     {static_cast<std::uint16_t>(16 * 4 + column), static_cast<std::uint16_t>(16 * 5 + row),
                      top, top - 1.5f - 0.25f * row, static_cast<std::uint32_t>(row * 100 + column),
                      static_cast<std::uint32_t>(0xFFFFFF - k)});
        }
      }
    ncEngine.currentSolidType = kNcSolidStock;
    ::AddBox(0, 0, 0, 4, 3, 2);
    const float cylinder[7] = {1, 1, 0, 1, 1, 5, 3};
    std::copy(cylinder, cylinder + 7, ncEngine.cylinderValues);
    ncEngine.currentSolidType = kNcSolidFixture;
    NcCreateCylinder();
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 2.0f}, {0.0f, 3.5f}})
      NcAppendProfilePoint(x, y);
    NcCreateProfileSweep(0, 0, -1, 0, 0, 1, kNcSolidDesign);
    return view;
  }

  static CellChains Chains(const ViewGraphicsContext* view) {
    CellChains chains;
    for (std::size_t i = 0; i < view->cells.size(); ++i) {
      const Dexblock* cell = view->cells[i];
      std::vector<SegmentValues> chain;
      for (const Dexblock* s = cell; s != nullptr; s = s->next) {
        EXPECT_EQ(s->nearTag & kDexTagFlagMask, kDexTagBuilt);
        EXPECT_EQ(s->farTag & kDexTagFlagMask, 0u);
        chain.push_back({s->nearCode, s->farCode, s->nearDepth, s->farDepth, DexTagMotion(s->nearTag),
                         DexTagMotion(s->farTag)});
      }
      chains.push_back(chain);
    }
    return chains;
  }

  // Node types and primitive values of the solids list.
  static std::vector<std::vector<float>> Solids() {
    std::vector<std::vector<float>> solids;
    for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
      std::vector<float> values{static_cast<float>(node->solidType), static_cast<float>(node->primitiveType),
                                node->solid != nullptr ? 1.0f : 0.0f};
      if (node->primitiveType == kNcPrimBox) {
        const auto* box = static_cast<const BoxPrimitive*>(node->primitive);
        values.insert(values.end(), box->first, box->first + 6);
      } else if (node->primitiveType == kNcPrimCylinder) {
        const auto* cylinder = static_cast<const CylinderPrimitive*>(node->primitive);
        values.insert(values.end(), cylinder->first, cylinder->first + 7);
      } else if (node->primitiveType == kNcPrimProfile) {
        const auto* profile = static_cast<const ProfilePrimitive*>(node->primitive);
        values.insert(values.end(), profile->start, profile->start + 3);
        values.insert(values.end(), profile->end, profile->end + 3);
        const SolidEdgeUse* e = profile->ring;
        do {
          values.push_back(e->vertex->point[0]);
          values.push_back(e->vertex->point[1]);
          e = e->next;
        } while (e != profile->ring);
      }
      solids.push_back(values);
    }
    return solids;
  }

  Bytes FileBytes() const {
    std::ifstream file(wipPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
  }
  void PutFile(const Bytes& bytes) const {
    std::ofstream file(wipPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::string Field(const Bytes& bytes, std::size_t at, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), size);
  }
  static int U16(const Bytes& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }
  static void PutU16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  // Offset of the first viewport record.
  static std::size_t ViewportAt(const Bytes& bytes) { return 148 + U16(bytes, 72); }

  // A 10 x 8 view with one cell of material, a small stock with a
  // fixture beside it, and the verdict model built from them, in which a
  // motion cut the near face of a fixture segment: only its tag still
  // tells its material. The model's part of the file is small enough to
  // damage byte by byte.
  void MakeModelState() {
    ViewGraphicsContext* view = AddView(10, 8, 2.0f, 1.0f, -1.0f);
    const std::int16_t rect[4] = {3, 3, 2, 2};
    std::copy(rect, rect + 4, view->viewRect);
    AddSegment(view, 3, 2, {70, 71, 2.0f, -2.0f, 5, 6});
    ncEngine.settings.InchUnits = 0;
    ncEngine.currentSolidType = kNcSolidStock;
    ::AddBox(0, 0, 0, 0.2f, 0.15f, 0.1f);
    ncEngine.currentSolidType = kNcSolidFixture;
    ::AddBox(0.2f, 0, 0, 0.3f, 0.15f, 0.15f);
    ASSERT_TRUE(BuildEngineVerdictModel());
    ASSERT_EQ(TheVerdictModel()->gridCount, 3);
    for (Dexblock* cell : TheVerdictModel()->grids[0].cells)
      if (cell != nullptr && DexIsFixture(*cell)) {
        cell->nearCode = DexCode(3, CurrentColorMap.cutColorSlot);
        cell->nearTag = DexTagWithMotion(cell->nearTag, 5);
        return;
      }
    FAIL() << "the model holds no fixture";
  }

  // Reads the file (the WIP file unless another is named) and expects it
  // refused with the message, the views, solids and verdict model
  // untouched.
  void ExpectRefused(const std::string& message, const std::string& path = {}) {
    const ViewGraphicsContext* views = ncEngine.viewList;
    const pslist* solids = ncEngine.solids;
    const NcVerdictModel* model = TheVerdictModel();
    const CellChains chains = Chains(ncEngine.viewList);
    std::string buffer;
    EXPECT_EQ(ReadWipFile(path.empty() ? wipPath : path, &buffer), -1);
    EXPECT_EQ(buffer, message);
    EXPECT_EQ(ncEngine.viewList, views);
    EXPECT_EQ(ncEngine.viewList->next, nullptr);
    EXPECT_EQ(ncEngine.solids, solids);
    EXPECT_EQ(Chains(ncEngine.viewList), chains);
    EXPECT_EQ(TheVerdictModel(), model);
    EXPECT_TRUE(viewHost.opened.empty());
  }

  ViewOpeningHost viewHost;
  std::string wipPath;
};

TEST_F(WipFileTest, FirstWriteHeaderAndHistoryGrowingByOneEntryPerWrite) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes bytes = FileBytes();
  ASSERT_GE(bytes.size(), 148u);
  EXPECT_EQ(Field(bytes, 0, 40), std::string("@(#)  WIP Version 1") + std::string(21, '\0'));
  EXPECT_EQ(Field(bytes, 40, 8), "Written ");
  const std::string history = "@(#) WIP ; /jobs/part.apt";
  EXPECT_EQ(U16(bytes, 72), static_cast<int>(history.size() + 1));
  EXPECT_EQ(Field(bytes, 74, 32), std::string("ColorMode 8") + std::string(21, '\0'));
  EXPECT_EQ(Field(bytes, 106, 32), std::string("CompressionMode RGB") + std::string(13, '\0'));
  EXPECT_EQ(U16(bytes, 138), 1);
  EXPECT_EQ(U16(bytes, 140), CurrentColorMap.entryCount);
  EXPECT_EQ(U16(bytes, 142), 0);
  EXPECT_EQ(U16(bytes, 144) | U16(bytes, 146) << 16, 3);
  EXPECT_EQ(Field(bytes, 148, history.size() + 1), history + '\0');
  const std::size_t viewport = ViewportAt(bytes);
  EXPECT_EQ(U16(bytes, viewport), 30);
  EXPECT_EQ(U16(bytes, viewport + 2), 10);
  EXPECT_EQ(U16(bytes, viewport + 4), 8);
  EXPECT_EQ(U16(bytes, viewport + 6), 40);
  EXPECT_EQ(U16(bytes, viewport + 176), 6);  // rectangle width, height, first column, row
  EXPECT_EQ(U16(bytes, viewport + 178), 5);
  EXPECT_EQ(U16(bytes, viewport + 180), 2);
  EXPECT_EQ(U16(bytes, viewport + 182), 1);
  EXPECT_EQ(ncWip.history, history);

  ncWip.toolpathPath = "/jobs/second.apt";
  ASSERT_TRUE(WriteWipFile());
  EXPECT_EQ(ncWip.history, history + " ; /jobs/second.apt");
  EXPECT_EQ(Field(FileBytes(), 148, ncWip.history.size() + 1), ncWip.history + '\0');
}

TEST_F(WipFileTest, HistoryDropsItsOldestEntriesAtTheCap) {
  MakeState();
  std::string history = "@(#) WIP";
  for (int i = 0; history.size() < kWipHistoryCap - 10; ++i) history += " ; /old/" + std::to_string(i);
  ncWip.history = history;
  ASSERT_TRUE(WriteWipFile());
  EXPECT_LT(ncWip.history.size() + 1, kWipHistoryCap + 0);
  EXPECT_EQ(ncWip.history.rfind("@(#) WIP ; /old/", 0), 0u);
  EXPECT_EQ(ncWip.history.find(" ; /old/0 "), std::string::npos);
  EXPECT_TRUE(ncWip.history.ends_with(" ; /jobs/part.apt"));
  EXPECT_EQ(U16(FileBytes(), 72), static_cast<int>(ncWip.history.size() + 1));
}

TEST_F(WipFileTest, WriteThenReadGivesTheSameViewChainsAndSolids) {
  ViewGraphicsContext* view = MakeState();
  ViewGraphicsContext* second = AddView(4, 3, 1.0f, 0.0f, 0.0f);
  const std::int16_t whole[4] = {0, 3, 0, 2};
  std::copy(whole, whole + 4, second->viewRect);
  AddSegment(second, 3, 2, {70, 71, 2.0f, -2.0f, 5, 6});
  const CellChains chains = Chains(view);
  const CellChains secondChains = Chains(second);
  const auto solids = Solids();
  ASSERT_TRUE(WriteWipFile());
  std::string message;
  ASSERT_EQ(ReadWipFile(wipPath, &message), 0) << message;

  EXPECT_EQ(viewHost.closed, 2);
  ASSERT_EQ(viewHost.opened.size(), 2u);
  EXPECT_EQ(viewHost.opened[0].left, 30);
  EXPECT_EQ(viewHost.opened[0].top, 40);
  ViewGraphicsContext* read = ncEngine.viewList;
  ASSERT_EQ(read, viewHost.opened[0].view.get());
  ASSERT_EQ(read->next, viewHost.opened[1].view.get());
  EXPECT_EQ(read->next->next, nullptr);
  EXPECT_EQ(Chains(read->next), secondChains);
  EXPECT_EQ(read->gridWidth, 10);
  EXPECT_EQ(read->gridHeight, 8);
  EXPECT_EQ(Chains(read), chains);
  EXPECT_EQ(std::vector<std::int16_t>(read->viewRect, read->viewRect + 4),
            (std::vector<std::int16_t>{2, 7, 1, 5}));
  EXPECT_EQ(0, std::memcmp(read->viewMatrix, view->viewMatrix, sizeof view->viewMatrix));
  EXPECT_EQ(0, std::memcmp(read->savedViewMatrix, view->savedViewMatrix, sizeof view->savedViewMatrix));
  EXPECT_EQ(read->panX, view->panX);
  EXPECT_EQ(read->panY, view->panY);
  EXPECT_EQ(read->savedPanX, 3.5f);
  EXPECT_EQ(read->savedPanY, -2.25f);
  EXPECT_EQ(read->viewScale, 2.0f);
  EXPECT_EQ(read->viewWords[0], 0xA1B2C3D4u);
  EXPECT_EQ(read->viewWords[1], 7u);
  EXPECT_EQ(read->flippedView, 1);
  EXPECT_FLOAT_EQ(read->drawingMatrix[12], 5.0f - view->panX);
  EXPECT_FLOAT_EQ(read->drawingMatrix[13], 4.0f - view->panY);
  EXPECT_FLOAT_EQ(read->drawingMatrix[0], view->viewMatrix[0] * 2.0f);
  // The cuts that follow the read go through the view as it was written.
  EXPECT_FLOAT_EQ(read->imageTransform[12], 5.0f - view->panX);
  EXPECT_FLOAT_EQ(read->imageTransform[13], 4.0f - view->panY);
  EXPECT_FLOAT_EQ(read->imageTransform[0], view->viewMatrix[0] * 2.0f);
  EXPECT_FLOAT_EQ(read->rowNearDepth[1], 10.0f + 0.125f * 7);  // greatest near of row 1
  EXPECT_EQ(read->rowNearDepth[0], -1e7f);
  EXPECT_EQ(Solids(), solids);
  EXPECT_TRUE(ncWip.holdsState);
  EXPECT_EQ(ncWip.history, "@(#) WIP ; /jobs/part.apt");
  EXPECT_EQ(viewHost.Texts("message"), std::vector<std::string>{wipPath});
  EXPECT_EQ(viewHost.Texts("status").back(), "Done reading WIP file '" + wipPath + "'");
}

// The verdict model goes into the file after the solids and comes back
// exactly, tags and all, so that a run continued from the file decides its
// errors on the stock as it was cut; so does a model whose grids turned
// with the table, and one with a fixture that stands far above the box
// the grids cover. A file written without the model (as every file written
// before the model was) reads as before: no model, the views decide until
// the next build.
TEST_F(WipFileTest, TheVerdictModelReadsBackAsItWasWritten) {
  MakeModelState();
  for (const char* change : {"none", "table turned", "tall fixture"}) {
    SCOPED_TRACE(change);
    if (change == std::string("table turned")) RotateTable(30.0f, 'z');
    if (change == std::string("tall fixture")) {
      ::AddBox(-0.2f, 0, 0, -0.1f, 0.15f, 5.0f);
      ASSERT_TRUE(BuildEngineVerdictModel());
    }
    const ModelValues written = ModelInHand();
    ASSERT_TRUE(WriteWipFile());
    EXPECT_EQ(U16(FileBytes(), 142), 0x103);  // three grids in runs
    FreeVerdictModel();
    std::string message;
    ASSERT_EQ(ReadWipFile(wipPath, &message), 0) << message;
    EXPECT_EQ(ModelInHand(), written);
  }

  FreeVerdictModel();
  ASSERT_TRUE(WriteWipFile());
  EXPECT_EQ(U16(FileBytes(), 142), 0);
  ASSERT_TRUE(BuildEngineVerdictModel());
  std::string message;
  ASSERT_EQ(ReadWipFile(wipPath, &message), 0) << message;
  EXPECT_EQ(TheVerdictModel(), nullptr);
}

// The model's part as the first files that held it kept it: the head, then
// each grid's record, cell counts and segment records with whole tags.
Bytes PlainModelPart(const NcVerdictModel& model) {
  NcByteWriter out;
  for (float value : {model.cellSize, model.fixtureLow[0], model.fixtureLow[1], model.fixtureLow[2],
                      model.fixtureHigh[0], model.fixtureHigh[1], model.fixtureHigh[2]})
    out.F32(value);
  for (int i = 0; i < model.gridCount; ++i) {
    const ViewGraphicsContext& grid = model.grids[i];
    out.U16(static_cast<std::uint16_t>(grid.gridWidth));
    out.U16(static_cast<std::uint16_t>(grid.gridHeight));
    for (float value : grid.viewMatrix) out.F32(value);
    for (float value : {grid.panX, grid.panY, grid.viewScale}) out.F32(value);
    const int rect[4] = {grid.viewRect[1] - grid.viewRect[0] + 1, grid.viewRect[3] - grid.viewRect[2] + 1,
                         grid.viewRect[0], grid.viewRect[2]};
    for (int value : rect) out.U16(static_cast<std::uint16_t>(value));
    const auto eachCell = [&](auto visit) {
      for (int row = rect[3]; row < rect[3] + rect[1]; ++row)
        for (int column = rect[2]; column < rect[2] + rect[0]; ++column) visit(GridCell(&grid, column, row));
    };
    eachCell([&](const Dexblock* chain) {
      std::uint16_t count = 0;
      for (; chain != nullptr; chain = chain->next) ++count;
      out.U16(count);
    });
    eachCell([&](const Dexblock* chain) {
      for (; chain != nullptr; chain = chain->next) {
        out.U16(chain->nearCode);
        out.U16(chain->farCode);
        out.F32(chain->nearDepth);
        out.F32(chain->farDepth);
        out.U32(chain->nearTag);
        out.U32(chain->farTag);
      }
    });
  }
  return out.bytes;
}

// A file whose model part is in the plain layout still reads, model and
// all, and is checked against its stock as a new one is.
TEST_F(WipFileTest, AFileWithThePlainModelLayoutStillReads) {
  MakeModelState();
  const ModelValues written = ModelInHand();
  SetVerdictModelAside();
  ASSERT_TRUE(WriteWipFile());
  BringBackVerdictModel();
  Bytes plain = FileBytes();
  PutU16(plain, 142, TheVerdictModel()->gridCount);
  const std::size_t modelAt = plain.size();
  const Bytes part = PlainModelPart(*TheVerdictModel());
  plain.insert(plain.end(), part.begin(), part.end());
  Bytes tenTimesT = plain;  // a cell size ten times the stock's T
  PutU16(tenTimesT, modelAt, 0);
  PutU16(tenTimesT, modelAt + 2, 0x3FCC);
  PutFile(tenTimesT);
  ExpectRefused("Error: The verdict model in the WIP file does not fit the file's stock.");

  PutFile(plain);
  FreeVerdictModel();
  std::string message;
  ASSERT_EQ(ReadWipFile(wipPath, &message), 0) << message;
  EXPECT_EQ(ModelInHand(), written);
}

// The model's part of a file, bad in one field (its checksum made good
// again), cut short or with any byte changed, is refused with the reason,
// nothing in hand touched.
TEST_F(WipFileTest, ADamagedModelIsRefusedWithTheReason) {
  MakeModelState();
  ncWip.history.clear();
  const NcVerdictModel* built = TheVerdictModel();
  SetVerdictModelAside();  // written without it: its part starts where that file ends
  ASSERT_TRUE(WriteWipFile());
  const std::size_t modelAt = FileBytes().size();
  BringBackVerdictModel();
  ASSERT_EQ(TheVerdictModel(), built);
  ncWip.history.clear();
  ASSERT_TRUE(WriteWipFile());
  const Bytes valid = FileBytes();
  const std::size_t head = modelAt + 8, grid = head + 28, runs = grid + 88;
  const auto putF32 = [](Bytes& bytes, std::size_t at, float value) {
    std::uint32_t raw;
    std::memcpy(&raw, &value, 4);
    PutU16(bytes, at, static_cast<int>(raw & 0xFFFF));
    PutU16(bytes, at + 2, static_cast<int>(raw >> 16));
  };
  // The part's size and checksum made over it as it now is.
  const auto reseal = [&](Bytes& bytes) {
    PutU16(bytes, modelAt, static_cast<int>((bytes.size() - head) & 0xFFFF));
    PutU16(bytes, modelAt + 2, static_cast<int>((bytes.size() - head) >> 16));
    const std::uint32_t crc = NcCrc32(bytes.data() + head, bytes.size() - head);
    PutU16(bytes, modelAt + 4, static_cast<int>(crc & 0xFFFF));
    PutU16(bytes, modelAt + 6, static_cast<int>(crc >> 16));
  };
  // The first run of the first grid: its length and count (one byte each
  // here), then its first segment.
  ASSERT_LT(valid[runs], 0x80);
  ASSERT_EQ(valid[runs + 1], 1);  // the first cells hold the stock
  const std::size_t segment = runs + 2;
  const std::string corrupted = "The WIP file is apparently corrupted",
                    misfit = "Error: The verdict model in the WIP file does not fit the file's stock.";
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::string message;
  };
  const Case cases[] = {
      {"a bit of a segment flipped", [&](Bytes& b) { b[segment + 5] ^= 0x10; },
       "Error: The verdict model in the WIP file fails its checksum."},
      {"a layout this reader does not know", [&](Bytes& b) { PutU16(b, 142, 0x203); },
       "Error: This WIP file has a version that cannot be read."},
      {"more grids than a model has", [&](Bytes& b) { PutU16(b, 142, 0x104); }, corrupted},
      {"fewer grids than the stock makes", [&](Bytes& b) { PutU16(b, 142, 0x101); }, misfit},
      {"a cell size of 1e30", [&](Bytes& b) { putF32(b, head, 1e30f), reseal(b); }, misfit},
      {"a cell size not a number", [&](Bytes& b) { PutU16(b, head + 2, 0xFFFF), reseal(b); }, corrupted},
      {"a matrix entry of 1e30", [&](Bytes& b) { putF32(b, grid + 4, 1e30f), reseal(b); }, misfit},
      {"a turn no rotation", [&](Bytes& b) { putF32(b, grid + 4, 0.5f), reseal(b); }, misfit},
      {"a 65535 x 65535 grid", [&](Bytes& b) { PutU16(b, grid, 0xFFFF), PutU16(b, grid + 2, 0xFFFF), reseal(b); },
       misfit},
      {"the grid moved by ten cells", [&](Bytes& b) { putF32(b, grid + 68, ModelInHand().grids[0].placement[16] + 10),
                                                      reseal(b); }, misfit},
      {"scale not above 0", [&](Bytes& b) { putF32(b, grid + 76, -0.0f), reseal(b); }, corrupted},
      {"a run past the rectangle", [&](Bytes& b) { b[runs] = 0x7F, reseal(b); }, corrupted},
      {"a run of no cells", [&](Bytes& b) { b[runs] = 0, reseal(b); }, corrupted},
      {"near depth below far depth", [&](Bytes& b) { putF32(b, segment + 4, -1e4f), reseal(b); }, corrupted},
      {"a depth beyond the model's reach", [&](Bytes& b) { putF32(b, segment + 4, 1e6f), reseal(b); }, corrupted},
      {"a tag with a chip mark", [&](Bytes& b) { PutU16(b, segment + 12, kDexTagKept | kDexTagBuilt), reseal(b); },
       corrupted},
      {"a byte after the last grid", [&](Bytes& b) { b.push_back(0), reseal(b); }, corrupted},
      // The stock's far corner 2 in x in place of 0.2: the stock record
      // comes first, the fixture's (4 + 24 bytes) last.
      {"another stock in the solids", [&](Bytes& b) { putF32(b, modelAt - 2 * 28 + 4 + 12, 2.0f); }, misfit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = valid;
    c.damage(bytes);
    PutFile(bytes);
    ExpectRefused(c.message);
  }
  const auto refused = [&](const Bytes& bytes) {
    PutFile(bytes);
    const ViewGraphicsContext* views = ncEngine.viewList;
    const NcVerdictModel* model = TheVerdictModel();
    ASSERT_EQ(ReadWipFile(wipPath, nullptr), -1);
    ASSERT_EQ(ncEngine.viewList, views);
    ASSERT_EQ(TheVerdictModel(), model);
  };
  ForEachPrefix(valid, [&](const Bytes& prefix) {
    if (prefix.size() >= modelAt) refused(prefix);
  });
  ForEachFlippedByte(valid, refused, modelAt);
}

TEST_F(WipFileTest, FileOfTheOtherColourModeIsRefusedNamingItsMode) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  ncEngine.colorModeInUse = 1;
  ExpectRefused("Error: This WIP file was recorded in 8 bit mode. Please switch to 8 bit mode for processing.");
  EXPECT_TRUE(LogLines().back().find("recorded in 8 bit mode") != std::string::npos);
}

TEST_F(WipFileTest, UnwritableStateLeavesThePreviousFileIntact) {
  ViewGraphicsContext* view = MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes previous = FileBytes();
  const std::string history = ncWip.history;

  view->viewRect[1] = 1;  // maximum column below the minimum: an empty view
  EXPECT_FALSE(WriteWipFile());
  EXPECT_EQ(LogLines().back(), "WIP ERROR: empty graphics view");
  view->viewRect[1] = 7;

  auto* stl = NcAllocZeroed<pslist>();
  stl->primitiveType = kNcPrimStl;
  stl->primitive = nc_malloc(6);
  std::memcpy(stl->primitive, "a.stl", 6);
  NcAppendSolid(stl);
  EXPECT_FALSE(WriteWipFile());
  EXPECT_EQ(LogLines().back(), "WIP ERROR: Invalid primitive type");

  EXPECT_EQ(FileBytes(), previous);
  EXPECT_EQ(ncWip.history, history);
  EXPECT_FALSE(FileBesideTheWip());
}

// A disk that fills up part way through the file.
TEST_F(WipFileTest, AFailedWriteLeavesThePreviousFileAndTellsWhy) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes previous = FileBytes();
  {
    FileSizeLimit limit(previous.size() / 2);  // room for the log's line
    EXPECT_FALSE(WriteWipFile());
  }
  EXPECT_EQ(LogLines().back(), "Unable to write WIP file '" + wipPath + "': " + std::strerror(EFBIG));
  EXPECT_EQ(FileBytes(), previous);
  EXPECT_FALSE(FileBesideTheWip());
}

TEST_F(WipFileTest, RectanglePastTheWindowEdgeIsMovedInsideWithThePan) {
  ViewGraphicsContext* view = MakeState();
  const float panX = view->panX, panY = view->panY;
  ASSERT_NE(Cell(view, 3, 1), nullptr);
  const std::uint16_t code = Cell(view, 3, 1)->nearCode;
  ASSERT_TRUE(WriteWipFile());
  Bytes bytes = FileBytes();
  const std::size_t viewport = ViewportAt(bytes);
  PutU16(bytes, viewport + 180, 7);  // columns 7..12 of a 10-column window
  PutU16(bytes, viewport + 182, 4);  // rows 4..8 of 8
  PutFile(bytes);
  std::string message;
  ASSERT_EQ(ReadWipFile(wipPath, &message), 0) << message;
  ViewGraphicsContext* read = ncEngine.viewList;
  EXPECT_EQ(std::vector<std::int16_t>(read->viewRect, read->viewRect + 4),
            (std::vector<std::int16_t>{4, 9, 3, 7}));
  EXPECT_EQ(read->panX, panX + 3);
  EXPECT_EQ(read->panY, panY + 1);
  ASSERT_NE(Cell(read, 5, 3), nullptr);  // the stored cell of column 3, row 1
  EXPECT_EQ(Cell(read, 5, 3)->nearCode, code);
  EXPECT_EQ(Cell(read, 4, 3), nullptr);
}

// Files that are bad in one field, each refused as corrupted.
TEST_F(WipFileTest, BadFieldsAreRefusedAsCorrupted) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes valid = FileBytes();
  const std::size_t viewport = ViewportAt(valid);
  const std::size_t counts = viewport + 184;
  const std::size_t segments = counts + 2 * 6 * 5;
  // Cell (2, 1) holds 0 segments, (3, 1) one: the first record is its.
  struct Case {
    const char* name;
    std::size_t at;
    int value;
  };
  const Case cases[] = {
      {"window width 0", viewport + 2, 0},
      {"window wider than the grid", viewport + 2, 1301},
      {"rectangle wider than the window", viewport + 176, 11},
      {"negative count", counts, 0xFFFF},
      {"count past the file's end", counts, 30000},
      {"near code outside the colour map", segments, 9999},
      {"far code outside the colour map", segments + 2, 9999},
      {"near depth below far depth", segments + 6, 0xC100},  // near -8.0
      {"solid count past the file's end", 146, 0x7FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = valid;
    PutU16(bytes, c.at, c.value);
    PutFile(bytes);
    ExpectRefused("The WIP file is apparently corrupted");
  }
}

TEST_F(WipFileTest, UnknownPrimitiveTypeIsLoggedAndRefused) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  Bytes bytes = FileBytes();
  const std::size_t box = bytes.size() - (4 + 28 + 4 * 8) - (4 + 28) - (4 + 24);
  ASSERT_EQ(U16(bytes, box + 2), kNcPrimBox);
  PutU16(bytes, box + 2, 9);
  PutFile(bytes);
  ExpectRefused("Error: Unable to read solid information from WIP file.");
  const auto log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Error: WIP unknown solid primitive: 9"), log.end());
}

// Every prefix of a valid file, and the file with any byte flipped, is
// either read or refused without a trace in the engine's state.
TEST_F(WipFileTest, TruncatedAndFlippedFilesAreRefusedCleanly) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes valid = FileBytes();
  ForEachPrefix(valid, [&](const Bytes& prefix) {
    PutFile(prefix);
    const ViewGraphicsContext* views = ncEngine.viewList;
    const pslist* solids = ncEngine.solids;
    ASSERT_EQ(ReadWipFile(wipPath, nullptr), -1);
    ASSERT_EQ(ncEngine.viewList, views);
    ASSERT_EQ(ncEngine.solids, solids);
  });
  ForEachFlippedByte(valid, [&](const Bytes& bytes) {
    PutFile(bytes);
    const ViewGraphicsContext* views = ncEngine.viewList;
    const pslist* solids = ncEngine.solids;
    if (ReadWipFile(wipPath, nullptr) != 0) {
      ASSERT_EQ(ncEngine.viewList, views);
      ASSERT_EQ(ncEngine.solids, solids);
    } else {
      ASSERT_NE(ncEngine.viewList, nullptr);
    }
  });
}

// Pipes and devices are refused at the open, and a file too large for what
// its header says is refused without reading the rest (here a 2 GB sparse
// file); a write-protected WIP file reads.
TEST_F(WipFileTest, OddFilesAreRefusedUnreadAndAWriteProtectedFileReads) {
  MakeState();
  ASSERT_TRUE(WriteWipFile());
  const Bytes valid = FileBytes();
  const std::string pipe = wipPath + ".pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ExpectRefused("Unable to open WIP file '" + pipe + "' to read", pipe);
  std::remove(pipe.c_str());
  ExpectRefused("Unable to open WIP file '/dev/zero' to read", "/dev/zero");

  constexpr std::uintmax_t kTwoGigabytes = 2ull << 30;
  std::filesystem::resize_file(wipPath, kTwoGigabytes);  // the whole WIP, then zeros
  ExpectRefused("The WIP file is apparently corrupted");
  PutFile(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(ViewportAt(valid))));
  std::filesystem::resize_file(wipPath, kTwoGigabytes);  // the header and history, then zeros
  ExpectRefused("The WIP file is apparently corrupted");

  PutFile(valid);
  std::filesystem::permissions(wipPath, std::filesystem::perms::owner_read);
  std::string message;
  EXPECT_EQ(ReadWipFile(wipPath, &message), 0) << message;
  EXPECT_EQ(viewHost.opened.size(), 1u);
}

}  // namespace
