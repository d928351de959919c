// Test support for playback files: a host that opens playback views as
// off-screen contexts, and the helpers to record into and replay from a
// file in the test's temporary directory.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine_fixture.h"
#include "graphics/graphics_context.h"
#include "verify/grid/dexel_segments.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/run_control.h"

class PlaybackHost : public RecordingHost {
 public:
  struct Opened {
    std::unique_ptr<ViewGraphicsContext> view;
    int left, top, width, height;
  };
  std::vector<Opened> opened;
  int closed = 0;
  bool bitmapDeletionFails = false;

  void ViewWindowPosition(const ViewGraphicsContext*, int& left, int& top) override {
    left = 12;
    top = 34;
  }
  ViewGraphicsContext* OpenPlaybackView(int left, int top, int width, int height) override {
    opened.push_back({std::make_unique<ViewGraphicsContext>(), left, top, width, height});
    return opened.back().view.get();
  }
  void ClosePlaybackView(ViewGraphicsContext*) override { ++closed; }
  bool DeleteViewBitmap(ViewGraphicsContext* context) override {
    NcHostServices::DeleteViewBitmap(context);
    return !bitmapDeletionFails;
  }
};

using PlaybackBytes = std::vector<std::uint8_t>;

inline std::string PlaybackTestPath() {
  return ::testing::TempDir() + "kolbrane-playback-" + std::to_string(getpid()) + ".pla";
}

inline PlaybackBytes ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return PlaybackBytes(std::istreambuf_iterator<char>(file), {});
}

// The bytes a recording under way has written so far: they go to a file
// beside its target ("<target>.<...>.part") until the recording ends.
inline PlaybackBytes RecordedSoFar(const std::string& path) {
  const std::filesystem::path target(path);
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(target.filename().string() + ".", 0) == 0 && name.ends_with(".part"))
      return ReadFileBytes(entry.path().string());
  }
  return {};
}

// Rewrites the file in place and cuts it to size: emptying it first would
// make every close wait for the disk, which the fuzz loops feel.
inline void WriteFileBytes(const std::string& path, const PlaybackBytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  if (file == nullptr) file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  }
  std::fflush(file);
  ASSERT_EQ(ftruncate(fileno(file), static_cast<off_t>(bytes.size())), 0);
  std::fclose(file);
}

inline std::uint32_t LittleEndianAt(const PlaybackBytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
  return value;
}

inline void PutLittleEndian(PlaybackBytes& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts a recording into the path with the views and toolpath in hand.
inline void StartRecording(const std::string& path) {
  SetPlaybackRecordPath(path);
  ncEngine.recording = 1;
  WritePlaybackFile();
}

// Ends the recording and closes its file.
inline void FinishRecording() {
  ncEngine.recording = 0;
  WritePlaybackFile();
  FreePlaybackBuffers();
}

// Runs the replay towards a "Go to" target until it stops; the steps
// applied (at most a bound, so a fault cannot loop for ever).
inline int ReplayTo(std::int32_t target) {
  ncEngine.gotoTarget = target;
  StartPlaybackRun();
  int calls = 0;
  while (calls < 10000 && !PlaybackStep()) ++calls;
  return calls;
}

// The replayed image rows of the first playback view.
inline std::vector<std::uint8_t> PlaybackImage(int index = 0) {
  ViewGraphicsContext* view = ncEngine.playList;
  for (int k = 0; k < index && view != nullptr; ++k) view = view->next;
  return view != nullptr ? view->playbackImage : std::vector<std::uint8_t>{};
}

// The 8-bit image a view's grid shows as the recorder keeps it: each
// cell's near code, or the background.
inline std::vector<std::uint8_t> RecordedGridImage(const ViewGraphicsContext* view) {
  std::vector<std::uint8_t> image;
  for (std::size_t i = 0; i < view->cells.size(); ++i) {
    const Dexblock* cell = view->cells[i];
    image.push_back(static_cast<std::uint8_t>(cell != nullptr ? cell->nearCode : DexCode(9, 14)));
  }
  return image;
}
