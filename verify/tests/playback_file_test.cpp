#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/node_pools.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/toolpath.h"
#include "support/playback_host.h"
#include "support/view_fixture.h"
#include "test_support/damaged_bytes.h"
#include "test_support/file_size_limit.h"
#include "verify/grid/dexel_segments.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_format.h"
#include "verify/playback/playback_recorder.h"
#include "verify/playback/playback_state.h"

namespace {

constexpr int kStepRecord = 88;
constexpr int kHead = 6;
constexpr int kTrailer = 10;

// Two small views and three tools: a milling cutter with a revolved holder,
// a form insert with a flat holder, and a library cutter without a cutter
// record. Steps are made by recolouring cells.
class PlaybackTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SetNcHost(&playbackHost);
    path = PlaybackTestPath();
    std::remove(path.c_str());
    SetPlaybackReadPath(path);
    first = AddView(12, 8, 1.0f, 0.0f, 0.0f);
    second = AddView(6, 5, 1.0f, 0.0f, 0.0f);
    MakeTools();
  }

  void TearDown() override {
    FinishRecording();
    FreePlaybackState();
    DeletePlaybackWindows();
    std::remove(path.c_str());
    ViewTest::TearDown();
  }

  static pslist* RevolvedPiece(std::uint16_t type, std::initializer_list<std::pair<double, double>> points) {
    pslist* node = NcNewToolNode(type);
    NcPointChain chain;
    for (auto [x, y] : points) chain.Add(x, y);
    node->primitive = chain.first;
    EXPECT_TRUE(RevolveProfileRing(chain.first, node, true, 0.1));
    return node;
  }

  static ProfileNode* Square(double x0, double y0, double size) {
    auto* node = NcAllocZeroed<ProfileNode>();
    const double corners[5][2] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
    ProfileSegment** link = &node->first;
    for (int k = 0; k < 4; ++k) {
      auto* s = NcAllocZeroed<ProfileSegment>();
      s->start[0] = corners[k][0], s->start[1] = corners[k][1];
      s->end[0] = corners[k + 1][0], s->end[1] = corners[k + 1][1];
      s->type = kProfileSlopedLine;
      *link = s;
      link = &s->next;
    }
    return node;
  }

  ClTool* AddTool(ClCutter* cutter) {
    auto* tool = NcAllocZeroed<ClTool>();
    tool->cutter = cutter;
    tool->toolNumber = static_cast<std::int32_t>(tools.size());
    tool->toolId = 100 + tool->toolNumber;
    tool->fluteLength = 1e30f;
    ClTool** link = &ncEngine.toolpath;
    while (*link != nullptr) link = &(*link)->next;
    *link = tool;
    tools.push_back(tool);
    return tool;
  }

  void MakeTools() {
    auto* mill = NcAllocZeroed<ClCutter>();
    *mill = ClCutter{2, 2, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, kClCutterApt};
    ClTool* milling = AddTool(mill);
    milling->radius = 1, milling->height = 5;
    milling->holderSolids = RevolvedPiece(kNcSolidHolder, {{0, 5}, {3, 5}, {3, 9}, {0, 9}});
    milling->holderValues[0] = 3, milling->holderValues[1] = 9;

    auto* insert = NcAllocZeroed<ClCutter>();
    *insert = ClCutter{};
    insert->kind = kClInsertForm;
    ClTool* form = AddTool(insert);
    form->turningInsert = 1;
    form->profile = Square(0, 0, 1);
    form->holderProfile = Square(1, 0, 2);
    // As the library loaders set them: the largest radius of each part,
    // the cutter's thickness and the holder's reach.
    form->radius = 1.5f, form->height = 0.1f;
    form->holderValues[0] = 3.7f, form->holderValues[1] = 0.6f;

    ClTool* library = AddTool(nullptr);
    library->toolSolid = RevolvedPiece(kNcSolidCutting, {{0, 0}, {1, 0}, {1, 4}, {0, 4}});
    library->radius = 1, library->height = 4;
  }

  // A motion of a tool whose end tip is (x, y, 0); an error text goes with
  // the step when given.
  static ClMotion* AddMotion(ClTool* tool, std::int32_t clId, float x, float y) {
    ClMotion** link = &tool->firstMotion;
    while (*link != nullptr) link = &(*link)->next;
    auto* motion = NcNewMotion();
    motion->clId = clId;
    motion->tip[0] = x, motion->tip[1] = y;
    motion->axis[2] = 1;
    motion->time = 0.5f;
    *link = motion;
    return motion;
  }

  static void SetCell(ViewGraphicsContext* view, int column, int row, std::uint16_t code) {
    DexCell& cell = *view->cells.ToFill(column, row);
    if (cell == nullptr) DexAppendSegment(&cell, {nullptr, code, code, 1.0f, 0.0f, kDexTagBuilt, 0});
    cell->nearCode = code;
  }

  static std::vector<std::uint8_t> BitmapImage(const ViewGraphicsContext* view) {
    std::vector<std::uint8_t> image;
    for (int row = 0; row < view->gridHeight; ++row)
      image.insert(image.end(), view->bitmap->Row(row), view->bitmap->Row(row) + view->gridWidth);
    return image;
  }

  // Stands at the motion and records one step with the changes asked for.
  void RecordStep(ClTool* tool, ClMotion* start, std::initializer_list<std::array<int, 4>> changes,
                  const char* text = nullptr) {
    ncEngine.currentTool = tool;
    ncEngine.currentMotion = start;
    for (ViewGraphicsContext* view : {first, second})
      std::copy(std::begin(kEmptyRect), std::end(kEmptyRect), view->dirtyRect);
    for (const auto& [viewIndex, column, row, code] : changes) {
      ViewGraphicsContext* view = viewIndex == 0 ? first : second;
      SetCell(view, column, row, static_cast<std::uint16_t>(code));
      std::int16_t* d = view->dirtyRect;
      d[0] = std::min<std::int16_t>(d[0], column), d[1] = std::max<std::int16_t>(d[1], column);
      d[2] = std::min<std::int16_t>(d[2], row), d[3] = std::max<std::int16_t>(d[3], row);
    }
    if (text != nullptr) SetPlaybackText(text);
    WritePlaybackStep(false);
  }

  // A recording of three steps: a cut in the first view, a tool change
  // with an error text, and a cut in both views. The images before and
  // after are kept.
  void RecordThreeSteps() {
    SetCell(first, 3, 2, 0x15);
    ClMotion* a0 = AddMotion(tools[0], 1, 1, 1);
    AddMotion(tools[0], 2, 2, 1);
    ClMotion* b0 = AddMotion(tools[1], 3, 3, 2);
    ClMotion* b1 = AddMotion(tools[1], 4, 4, 2);
    AddMotion(tools[1], 5, 5, 3);
    ncEngine.currentTool = tools[0];
    ncEngine.currentMotion = a0;
    initialImages = {RecordedGridImage(first), RecordedGridImage(second)};
    StartRecording(path);
    RecordStep(tools[0], a0, {{0, 4, 2, 0x41}, {0, 5, 2, 0x42}});
    RecordStep(tools[1], b0, {{0, 3, 2, 0x33}}, "Error: Rapid material cut from CLID 3 to 4");
    RecordStep(tools[1], b1, {{0, 11, 7, 0x44}, {1, 0, 0, 0x45}, {1, 5, 4, 0x46}});
    finalImages = {RecordedGridImage(first), RecordedGridImage(second)};
    FinishRecording();
  }

  int Read() { return ReadPlaybackFile(nullptr); }

  std::vector<std::string> LogLinesEqual(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
      if (line == text) found.push_back(line);
    return found;
  }

  static constexpr std::int16_t kEmptyRect[4] = {kMaxGridColumns, 0, kMaxGridRows, 0};

  PlaybackHost playbackHost;
  std::string path;
  ViewGraphicsContext* first = nullptr;
  ViewGraphicsContext* second = nullptr;
  std::vector<ClTool*> tools;
  std::vector<std::vector<std::uint8_t>> initialImages, finalImages;
};

TEST_F(PlaybackTest, FirstBlockCountsTheToolRecordsWrittenAndEmptyStepsHoldOnlyHeads) {
  StartRecording(path);
  const PlaybackBytes start = RecordedSoFar(path);
  ASSERT_GT(start.size(), 152u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(start.data())), "@(#) Kolbrane Version 2.0.0");
  EXPECT_EQ(LittleEndianAt(start, 80, 4), 8u);
  EXPECT_EQ(LittleEndianAt(start, 128, 4), 2u);  // windows
  EXPECT_EQ(LittleEndianAt(start, 132, 4), 3u);  // tool records
  // The first block's byte count leaves the tools' profile loops out.
  const std::uint32_t counted = 152 + 92 * 2 + 68 * 3 + 6 * (2 + 8 + 5) + (12 * 8 + 6 * 5) + 10;
  EXPECT_EQ(LittleEndianAt(start, start.size() - 4, 4), counted);
  EXPECT_GT(start.size(), counted);
  EXPECT_EQ(playbackHost.Texts("status"),
            (std::vector<std::string>{"Writing initial data to playback file", ""}));

  WritePlaybackStep(false);
  const std::size_t afterEmpty = RecordedSoFar(path).size();
  EXPECT_EQ(afterEmpty - start.size(), static_cast<std::size_t>(kStepRecord + 2 * kHead + kTrailer));
  SetPlaybackText("Error: text");
  WritePlaybackStep(true);
  const PlaybackBytes bytes = RecordedSoFar(path);
  EXPECT_EQ(bytes.size() - afterEmpty, static_cast<std::size_t>(kStepRecord + 11 + 2 * kHead + kTrailer));
  EXPECT_EQ(LittleEndianAt(bytes, bytes.size() - 4, 4), bytes.size() - afterEmpty);
}

TEST_F(PlaybackTest, RgbPixelWithOnlyItsThirdByteChangedIsRecorded) {
  CurrentColorMap.trueColor = true;
  CurrentColorMap.colorSingle.assign(458, Rgb(10, 20, 30));
  CurrentColorMap.colorSingle[0x40] = Rgb(11, 20, 30);  // red is the third byte
  SetCell(first, 2, 3, 0x41);
  StartRecording(path);
  const std::size_t start = RecordedSoFar(path).size();
  RecordStep(tools[0], nullptr, {{0, 2, 3, 0x40}});
  const PlaybackBytes bytes = RecordedSoFar(path);
  const std::size_t run = start + kStepRecord + kHead;
  EXPECT_EQ(LittleEndianAt(bytes, run, 2), 3u);      // row
  EXPECT_EQ(LittleEndianAt(bytes, run + 2, 2), 6u);  // first byte of column 2
  ASSERT_EQ(LittleEndianAt(bytes, run + 4, 2), 3u);  // the whole pixel
  EXPECT_EQ(LittleEndianAt(bytes, run + 6, 2), 0u);
  EXPECT_EQ(LittleEndianAt(bytes, run + 8, 2), 0u);
  EXPECT_EQ(LittleEndianAt(bytes, run + 10, 2), 1u);
}

TEST_F(PlaybackTest, ReplayToTheEndGivesTheFinalImageAndBackTheInitialImage) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  ASSERT_EQ(playbackHost.opened.size(), 2u);
  EXPECT_EQ(playbackHost.opened[0].width, 12);
  EXPECT_EQ(playbackHost.opened[1].height, 5);
  EXPECT_EQ(playbackHost.opened[0].left, 12);
  EXPECT_EQ(ncEngine.engineMode, kNcModePlayback);
  EXPECT_EQ(PlaybackImage(0), initialImages[0]);
  EXPECT_EQ(PlaybackImage(1), initialImages[1]);

  EXPECT_EQ(ReplayTo(kNcGotoEnd), 3);
  EXPECT_EQ(PlaybackImage(0), finalImages[0]);
  EXPECT_EQ(PlaybackImage(1), finalImages[1]);
  EXPECT_EQ(BitmapImage(ncEngine.playList), finalImages[0]);
  EXPECT_EQ(ncPlayback.motion.clId, 5);
  EXPECT_DOUBLE_EQ(ncEngine.simulatedTime, 1.5);
  EXPECT_EQ(LogLinesEqual("Error: Rapid material cut from CLID 3 to 4").size(), 1u);
  EXPECT_EQ(LogLinesEqual("End of playback file").size(), 1u);

  EXPECT_EQ(ReplayTo(kNcGotoBeginning), 3);
  EXPECT_EQ(PlaybackImage(0), initialImages[0]);
  EXPECT_EQ(PlaybackImage(1), initialImages[1]);
  EXPECT_EQ(BitmapImage(ncEngine.playList), initialImages[0]);
  EXPECT_DOUBLE_EQ(ncEngine.simulatedTime, 0.0);
  EXPECT_EQ(LogLinesEqual("Beginning of playback file.").size(), 1u);

  // Going back from the first step changes nothing.
  EXPECT_EQ(ReplayTo(kNcGotoPreviousClPoint), 0);
  EXPECT_EQ(PlaybackImage(0), initialImages[0]);
  EXPECT_EQ(LogLinesEqual("Beginning of playback file.").size(), 2u);
}

// The tool is drawn into the bitmap only, inside its extent, so erasing it
// gives back the replayed image.
TEST_F(PlaybackTest, ToolIsDrawnWithinItsExtentAndErasedFromTheImageRows) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  for (ViewGraphicsContext* view = ncEngine.playList; view != nullptr; view = view->next) view->toolShown = 1;
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    ReplayTo(kNcGotoNextClPoint);
    const ViewGraphicsContext* view = ncEngine.playList;
    const NcCellRect extent = ncPlayback.windows[0].toolExtent;
    const std::vector<std::uint8_t> drawn = BitmapImage(view), image = PlaybackImage(0);
    int toolPixels = 0;
    for (int row = 0; row < view->gridHeight; ++row)
      for (int column = 0; column < view->gridWidth; ++column) {
        const std::size_t at = static_cast<std::size_t>(row) * view->gridWidth + column;
        if (drawn[at] == image[at]) continue;
        ++toolPixels;
        EXPECT_TRUE(column >= extent[0] && column <= extent[1] && row >= extent[2] && row <= extent[3])
            << column << "," << row;
      }
    EXPECT_GT(toolPixels, 0);
    EraseAllPlaybackTools();
    EXPECT_EQ(BitmapImage(view), PlaybackImage(0));
  }
}

TEST_F(PlaybackTest, GoToTargetsStopWhereAsked) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(ReplayTo(kNcGotoNextClPoint), 0);  // one step applied, then the stop
  EXPECT_EQ(ncPlayback.motion.clId, 2);
  ReplayTo(kNcGotoBeginning);
  // Next tool stops before the step that changes the tool...
  EXPECT_EQ(ReplayTo(kNcGotoNextTool), 1);
  EXPECT_EQ(ncPlayback.motion.clId, 2);
  EXPECT_EQ(ncPlayback.currentTool, 0);
  // ...except when that step is the first of the run.
  EXPECT_EQ(ReplayTo(kNcGotoNextTool), 2);
  EXPECT_EQ(ncPlayback.motion.clId, 5);
  EXPECT_EQ(ncPlayback.currentTool, 1);
  // Backwards, Previous error stops once it has undone the step with the
  // error text, Previous tool once it has undone the tool change.
  EXPECT_EQ(ReplayTo(kNcGotoPreviousError), 1);
  EXPECT_EQ(ncPlayback.motion.clId, 4);
  EXPECT_EQ(ReplayTo(kNcGotoEnd), 2);
  EXPECT_EQ(ReplayTo(kNcGotoPreviousTool), 1);
  EXPECT_EQ(ncPlayback.motion.clId, 4);
  EXPECT_EQ(ReplayTo(kNcGotoBeginning), 1);
  EXPECT_EQ(ReplayTo(kNcGotoNextError), 1);
  EXPECT_EQ(ncPlayback.motion.clId, 4);
  EXPECT_EQ(PlaybackImage(1), initialImages[1]);
}

TEST_F(PlaybackTest, ReadRebuildsEveryKindOfRecordedTool) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  ASSERT_EQ(ncPlayback.tools.size(), 3u);
  const NcPlaybackTool& milling = ncPlayback.tools[0];
  EXPECT_FALSE(milling.formTool);
  ASSERT_NE(milling.cutterSolids, nullptr);
  EXPECT_EQ(milling.cutterSolids->solidType, kNcSolidCutting);
  ASSERT_NE(milling.holderSolids, nullptr);
  EXPECT_EQ(milling.holderSolids->solidType, kNcSolidHolder);
  const NcPlaybackTool& form = ncPlayback.tools[1];
  EXPECT_TRUE(form.formTool);
  EXPECT_EQ(form.cutter.kind, kClInsertForm);
  EXPECT_NE(form.cutterSolids, nullptr);
  EXPECT_NE(form.holderSolids, nullptr);
  const NcPlaybackTool& library = ncPlayback.tools[2];
  ASSERT_NE(library.cutterSolids, nullptr);
  EXPECT_EQ(library.toolId, 102);
  EXPECT_FLOAT_EQ(library.cutter.D, 2.0f);
  EXPECT_EQ(library.holderSolids, nullptr);

  // An insert of a standard shape comes back with its outline too.
  FreePlaybackState();
  tools[1]->cutter->kind = kClInsertDiamond;
  std::remove(path.c_str());
  StartRecording(path);
  FinishRecording();
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(ncPlayback.tools[1].cutter.kind, kClInsertDiamond);
  EXPECT_NE(ncPlayback.tools[1].cutterSolids, nullptr);
}

TEST_F(PlaybackTest, VersionAndColourSchemeAreChecked) {
  RecordThreeSteps();
  const PlaybackBytes valid = ReadFileBytes(path);
  const struct {
    const char* version;
    bool read;
  } cases[] = {{"@(#) Kolbrane 2.0.0", true}, {"@(#) Kolbrane Version 1.6.5", true}, {"@(#) Kolbrane Version 2.0.1", false}};
  for (const auto& c : cases) {
    PlaybackBytes bytes = valid;
    std::fill(bytes.begin(), bytes.begin() + 80, 0);
    std::copy(c.version, c.version + std::strlen(c.version), bytes.begin());
    WriteFileBytes(path, bytes);
    std::string message;
    EXPECT_EQ(ReadPlaybackFile(&message), c.read ? 1 : -1) << c.version;
    if (!c.read) {
      EXPECT_EQ(message, "The playback file `" + path + "' was not created by this version of Kolbrane Test.");
    }
  }
  WriteFileBytes(path, valid);
  CurrentColorMap.trueColor = true;
  std::string message;
  EXPECT_EQ(ReadPlaybackFile(&message), -1);
  EXPECT_EQ(message,
            "The playback file `" + path + "' has a different color scheme from the current color mode of Kolbrane Test.");
  EXPECT_EQ(ncEngine.playList, nullptr);
}

// Each bad field of the first step stops the replay with the corrupted-file
// message before anything of the step is applied.
TEST_F(PlaybackTest, BadStepFieldsStopTheReplayAsCorrupted) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  const auto step = static_cast<std::size_t>(ncPlayback.firstStep);
  const PlaybackBytes valid = ReadFileBytes(path);
  // The first step: the first view's head and its one run of two pixels,
  // the second view's head, the end mark and the length.
  const std::size_t stepEnd = step + kStepRecord + kHead + (kHead + 2 * 2) + kHead + kTrailer;
  ASSERT_EQ(LittleEndianAt(valid, stepEnd - 4, 4), stepEnd - step);
  const struct {
    const char* field;
    std::size_t at;
    std::uint32_t value;
    int size;
  } cases[] = {
      {"tool number past the tools", step + 72, 3, 4},
      {"negative tool number", step + 72, 0xFFFFFFFF, 4},
      {"window index past the windows", step + 88, 2, 2},
      {"row past the window", step + 94, 8, 2},
      {"run past the row", step + 96, 11, 2},
      {"step length", stepEnd - 4, static_cast<std::uint32_t>(stepEnd - step + 2), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    PlaybackBytes bytes = valid;
    PutLittleEndian(bytes, c.at, c.value, c.size);
    WriteFileBytes(path, bytes);
    ASSERT_EQ(Read(), 1);
    const std::size_t before = LogLinesEqual("Error: The playback file is corrupted. Unable to continue.").size();
    EXPECT_EQ(ReplayTo(kNcGotoEnd), 0);
    EXPECT_EQ(LogLinesEqual("Error: The playback file is corrupted. Unable to continue.").size(), before + 1);
    EXPECT_EQ(PlaybackImage(0), initialImages[0]);
  }
}

// A machining time beyond what the time panes can show, or below zero, is
// refused: in the header when the file is read, in a step when it is replayed.
TEST_F(PlaybackTest, TimesThePanesCannotShowAreRefused) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  const auto step = static_cast<std::size_t>(ncPlayback.firstStep);
  const PlaybackBytes valid = ReadFileBytes(path);
  const auto withTime = [&](std::size_t at, double seconds) {
    PlaybackBytes bytes = valid;
    std::memcpy(bytes.data() + at, &seconds, sizeof seconds);
    WriteFileBytes(path, bytes);
  };
  for (const double seconds : {1e300, 4e9, -1.0}) {
    SCOPED_TRACE(seconds);
    withTime(88, seconds);
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(ncEngine.playList, nullptr);
    withTime(step, seconds);
    ASSERT_EQ(Read(), 1);
    EXPECT_EQ(ReplayTo(kNcGotoEnd), 0);
    EXPECT_FALSE(LogLinesEqual("Error: The playback file is corrupted. Unable to continue.").empty());
  }
}

// Views closed or opened while a recording runs leave the file readable:
// the steps name only the views the file describes.
TEST_F(PlaybackTest, ViewsClosedOrOpenedDuringARecordingKeepItsStepsValid) {
  ClMotion* start = AddMotion(tools[0], 1, 1, 1);
  AddMotion(tools[0], 2, 2, 1);
  ncEngine.currentTool = tools[0];
  ncEngine.currentMotion = start;
  StartRecording(path);
  DestroyWindowContext(second);
  AddView(4, 4, 1.0f, 0.0f, 0.0f);
  RecordStep(tools[0], start, {{0, 6, 6, 0x47}});
  const std::vector<std::uint8_t> final = RecordedGridImage(first);
  FinishRecording();
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(ReplayTo(kNcGotoEnd), 1);
  EXPECT_EQ(PlaybackImage(0), final);
  EXPECT_TRUE(LogLinesEqual("Error: The playback file is corrupted. Unable to continue.").empty());
}

// Every prefix of a valid file, and the file with any byte flipped, is
// refused on reading or replayed and stopped without a fault.
TEST_F(PlaybackTest, TruncatedAndFlippedFilesAreRefusedCleanly) {
  ncEngine.settings.FormToolTolr = 0.5f;  // coarse revolved tools keep the many reads quick
  RecordThreeSteps();
  const PlaybackBytes valid = ReadFileBytes(path);
  const auto readAndReplay = [&](const PlaybackBytes& bytes) {
    WriteFileBytes(path, bytes);
    if (Read() != 1) {
      ASSERT_EQ(ncEngine.playList, nullptr);
      return;
    }
    ReplayTo(kNcGotoEnd);
    ReplayTo(kNcGotoBeginning);
  };
  ForEachPrefix(valid, readAndReplay);
  ForEachFlippedByte(valid, readAndReplay);
}

// A disk that fills up part way through a recording: the recording stops
// with the reason, and the file it would have replaced stays as it was.
TEST_F(PlaybackTest, AFailedWriteStopsTheRecordingAndKeepsThePreviousFile) {
  const PlaybackBytes previous = {'o', 'l', 'd'};
  WriteFileBytes(path, previous);
  {
    FileSizeLimit limit(600);  // less than the first block, room for the log's line
    StartRecording(path);
  }
  EXPECT_EQ(ncEngine.recording, 0);
  EXPECT_FALSE(PlaybackRecordingOpen());
  EXPECT_EQ(LogLinesEqual("Write error in '" + path + "': " + std::strerror(EFBIG)).size(), 1u);
  EXPECT_EQ(ReadFileBytes(path), previous);
  EXPECT_TRUE(RecordedSoFar(path).empty());
}

// A recording is put in place only when it ends.
TEST_F(PlaybackTest, TheRecordingReplacesItsFileWhenItEnds) {
  const PlaybackBytes previous = {'o', 'l', 'd'};
  WriteFileBytes(path, previous);
  StartRecording(path);
  EXPECT_EQ(ReadFileBytes(path), previous);
  FinishRecording();
  EXPECT_EQ(Read(), 1);
}

TEST_F(PlaybackTest, OddAndTruncatedFilesAreRefusedWithTheirReason) {
  SetPlaybackReadPath(::testing::TempDir());
  EXPECT_NE(Read(), 1);
  EXPECT_EQ(LogLines().back(), "Unable to open playback file '" + ::testing::TempDir() + "': Is a directory");
  SetPlaybackReadPath(path);
  WriteFileBytes(path, {'@', '(', '#', ')'});
  EXPECT_NE(Read(), 1);
  EXPECT_EQ(LogLines().back(), "Unable to read playback file '" + path + "': the file ends before its data");
}

TEST_F(PlaybackTest, FailedBitmapDeletionIsReportedAndTheProgramGoesOn) {
  RecordThreeSteps();
  ASSERT_EQ(Read(), 1);
  playbackHost.bitmapDeletionFails = true;
  DeletePlaybackWindows();
  EXPECT_EQ(LogLinesEqual("Unsuccessful bitmap deletion").size(), 2u);
  EXPECT_EQ(playbackHost.closed, 2);
  EXPECT_EQ(ncEngine.playList, nullptr);
  playbackHost.bitmapDeletionFails = false;
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(ReplayTo(kNcGotoEnd), 3);
  EXPECT_EQ(PlaybackImage(0), finalImages[0]);
}

}  // namespace
