/*
 * Records small movies, plays them back, and checks run-length coding and header validation on
 * their own. Movies pass through real files in a temporary directory: a recorder writes one, then
 * a player opens it, starts playback on a window that counts frames, and is stepped or looped to
 * the end. Message boxes go to a recording handler so that their texts can be compared. That
 * handler and the display depth outlive a single test, so the fixture puts both back.
 */
#include "machine/movie_player.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "graphics/message_box.h"
#include "modeller/display_bit_depth.h"
#include "modeller/frame_image.h"
#include "modeller/offscreen_bitmap.h"
#include "test_support/damaged_bytes.h"
#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class CountingWindow : public ImageWindow {
 public:
  int shown = 0;
  std::vector<std::uint8_t> last;
  void ShowImage(const BitmapDescription&, const std::vector<std::uint8_t>& pixels) override {
    ++shown;
    last = pixels;
  }
};

class RecordedBoxes : public NcMessageBoxHandler {
 public:
  std::vector<std::string> texts;
  int Show(std::string_view text, std::string_view, unsigned) override {
    texts.emplace_back(text);
    return kIdOk;
  }
};

class MoviePlayerTest : public testing::Test {
 protected:
  void SetUp() override { SetMessageBoxHandler(&boxes); }
  // The handler is cleared before the fixture's members are destroyed, so no pointer to boxes
  // outlives it. The depth returns to 24 because Record leaves it at whatever it was given.
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    SetDisplayBitDepth(24);
  }
  // A movie of frames of one colour each, recorded at a display depth.
  std::string Record(const std::string& name, int depth, int frames) {
    SetDisplayBitDepth(static_cast<std::int16_t>(depth));
    const std::string path = directory.File(name);
    MoviePlayer recorder;
    EXPECT_EQ(recorder.StartRecording(path, 20, 10), 1);
    FrameImage frame(20, 10, nullptr);
    for (int n = 0; n < frames; ++n) {
      // The first colour component steps 0, 10, 20, so the frames differ; the cast would wrap at n
      // = 26, where 260 becomes 4.
      frame.Fill(Color(static_cast<std::uint8_t>(10 * n), 0, 200, 255));
      recorder.WriteFrame(frame);
    }
    recorder.StopRecording();
    return path;
  }
  Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& path, const Bytes& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a player opens it. Opening truncates, so a short copy keeps no tail of a longer one.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }

  TempDirectory directory;
  RecordedBoxes boxes;
};

TEST(MovieFileTest, RunLengthPairs) {
  const Bytes equal(600, 7);
  // Pairs are a count and then a value, and a run is split at 250: 600 = 250 + 250 + 100.
  EXPECT_EQ(RunLengthEncode(equal), (Bytes{250, 7, 250, 7, 100, 7}));
  const Bytes alternating{1, 2, 1, 2, 1};
  const Bytes pairs = RunLengthEncode(alternating);
  // With no equal neighbours each byte needs its own pair, so 5 bytes grow to 10, the worst case.
  EXPECT_EQ(pairs.size(), 2 * alternating.size());
  for (const Bytes& raw : {equal, alternating, Bytes{9}}) {
    Bytes back;
    ASSERT_TRUE(RunLengthDecode(RunLengthEncode(raw), raw.size(), back));
    EXPECT_EQ(back, raw);
  }
  // Runs that overrun the frame, fall short of it or count 0 are refused.
  Bytes back;
  // In turn: 500 bytes for a frame of 300, 10 bytes for 11, and a zero count even though the other
  // run fills the 10 exactly.
  EXPECT_FALSE(RunLengthDecode(Bytes{250, 1, 250, 1}, 300, back));
  EXPECT_FALSE(RunLengthDecode(Bytes{10, 1}, 11, back));
  EXPECT_FALSE(RunLengthDecode(Bytes{0, 1, 10, 1}, 10, back));
}

TEST(MovieFileTest, HeaderRoundTripAndChecks) {
  MovieHeader header;
  header.pixelFormat = kMovieIndexedRle;
  header.width = 21;
  header.height = 5;
  header.rawSize = header.Stride() * 5;
  header.storedSize = 40;
  header.frameNumber = 3;
  // Rows are padded to a multiple of 4 bytes, so 21 becomes 24 and the raw size is 24 * 5 = 120.
  EXPECT_EQ(header.Stride(), 24);
  const Bytes bytes = EncodeMovieHeader(header);
  ASSERT_EQ(bytes.size(), kMovieHeaderSize);
  MovieHeader back;
  ASSERT_TRUE(DecodeMovieHeader(bytes, back));
  EXPECT_EQ(back.width, 21);
  EXPECT_EQ(back.frameNumber, 3);
  EXPECT_EQ(back.reserved2, 1);
  EXPECT_EQ(back.reserved8, 1);

  // Starts from the valid header and applies one change, so a refusal can be traced to that
  // change.
  const auto refused = [&](auto change) {
    MovieHeader bad = header;
    change(bad);
    MovieHeader out;
    return !DecodeMovieHeader(EncodeMovieHeader(bad), out);
  };
  EXPECT_TRUE(refused([](MovieHeader& h) { h.version = 3.0f; }));
  EXPECT_TRUE(refused([](MovieHeader& h) { h.pixelFormat = 1; }));
  EXPECT_TRUE(refused([](MovieHeader& h) { h.width = 0; }));
  EXPECT_TRUE(refused([](MovieHeader& h) { h.height = 100000; }));
  EXPECT_TRUE(refused([](MovieHeader& h) { h.rawSize += 4; }));
  // Stored data is made of two-byte pairs, so an odd size cannot be valid.
  EXPECT_TRUE(refused([](MovieHeader& h) { h.storedSize = 41; }));
  // 480 bytes is more than the 240 that pairs for 120 raw bytes can take at worst.
  EXPECT_TRUE(refused([](MovieHeader& h) { h.storedSize = 4 * h.rawSize; }));
  EXPECT_FALSE(refused([](MovieHeader& h) { h.version = 1.0f; }));
}

TEST_F(MoviePlayerTest, AMovieOfThreeFramesPlaysThreeThenEndsAndPlaysAgainAfterRewind) {
  for (const int depth : {24, 8}) {
    const std::string path = Record("run" + std::to_string(depth) + ".mov", depth, 3);
    MoviePlayer player;
    CountingWindow window;
    EXPECT_EQ(StepMovie(player), MovieStep::kNotReady);
    ASSERT_EQ(player.Open(path, kMoviePlayback), 1);
    EXPECT_EQ(player.Width(), 20);
    ASSERT_EQ(player.StartPlayback(&window), 1);
    EXPECT_EQ(window.shown, 1);  // the first frame
    int pumps = 0;
    GvMoviePlayLoop(player, [&] { ++pumps; });
    EXPECT_EQ(player.FramesShown(), 3);
    // StartPlayback has already shown frame one, so the loop pumps only for the other two. It then
    // meets the end and reports it once; the step after it reports it again, hence two "End of
    // file" texts.
    EXPECT_EQ(pumps, 2);
    EXPECT_EQ(StepMovie(player), MovieStep::kEndOfFile);
    player.Rewind();
    EXPECT_EQ(StepMovie(player), MovieStep::kShown);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Not ready for playback yet", "End of file", "End of file"}));
    // Without this the second depth would be compared against the first one's messages too.
    boxes.texts.clear();
  }
}

// A disk that fills up part way through a recording: the recording ends
// with a message naming the file and the reason, and the movie it would
// have replaced stays as it was.
TEST_F(MoviePlayerTest, AFailedWriteEndsTheRecordingAndKeepsThePreviousMovie) {
  const std::string path = Record("kept.mov", 24, 2);
  const Bytes previous = Read(path);
  MoviePlayer recorder;
  FrameImage frame(20, 10, nullptr);
  {
    // A 24-bit frame of 20 by 10 has 600 bytes of pixels, so starting succeeds under this limit
    // and the failure comes from WriteFrame.
    FileSizeLimit limit(100);
    ASSERT_EQ(recorder.StartRecording(path, 20, 10), 1);
    recorder.WriteFrame(frame);
  }
  // WriteFrame has closed the recorder itself. The later StopRecording must then neither replace
  // the old movie nor fail.
  EXPECT_EQ(recorder.Mode(), kMovieClosed);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Error: Unable to write movie file '" + path + "': " + std::strerror(EFBIG));
  recorder.StopRecording();
  EXPECT_EQ(Read(path), previous);
  // One entry means that the failed recording left no partial file beside the kept movie.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);

  EXPECT_EQ(recorder.StartRecording(directory.Path() + "/missing/a.mov", 20, 10), 0);
  EXPECT_EQ(recorder.Error(), std::strerror(ENOENT));
}

TEST_F(MoviePlayerTest, EmptyMissingAndDamagedMoviesAreRefusedOrEndCleanly) {
  MoviePlayer player;
  EXPECT_EQ(player.Open(directory.File("missing.mov"), kMoviePlayback), -1);
  EXPECT_EQ(player.Open(directory.Path(), kMoviePlayback), -1);
  EXPECT_EQ(player.Error(), "Is a directory");
  Write(directory.File("empty.mov"), {});
  // A file that opens but holds nothing gets -2, apart from the -1 of a path that cannot be read
  // as a file.
  EXPECT_EQ(player.Open(directory.File("empty.mov"), kMoviePlayback), -2);

  const Bytes valid = Read(Record("good.mov", 8, 2));
  // The movie was recorded at 8 bits, so the copies below are played at a depth other than their
  // own.
  SetDisplayBitDepth(24);
  const std::string damaged = directory.File("damaged.mov");
  // A refusal by Open or StartPlayback is an accepted result. A copy that does play may show fewer
  // frames, but not more than the two recorded.
  const auto play = [&](const Bytes& bytes) {
    Write(damaged, bytes);
    MoviePlayer movie;
    CountingWindow window;
    if (movie.Open(damaged, kMoviePlayback) != 1) return;
    if (movie.StartPlayback(&window) != 1) return;
    GvMoviePlayLoop(movie, [] {});
    EXPECT_LE(movie.FramesShown(), 2);
  };
  ForEachPrefix(valid, play);
  ForEachFlippedByte(valid, play);
}

}  // namespace
