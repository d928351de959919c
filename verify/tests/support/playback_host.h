// Test support for playback files: a host that opens playback views as
// off-screen contexts, and the helpers to record into and replay from a
// file in the test's temporary directory.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/graphics_context.h"
#include "engine_fixture.h"
#include "verify/engine_state.h"
#include "verify/playback_file.h"
#include "verify/playback_recorder.h"
#include "verify/run_control.h"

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

inline void WriteFileBytes(const std::string& path, const PlaybackBytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
  while (calls < 10000 && PlaybackStep() == 0) ++calls;
  return calls;
}

// The replayed image rows of the first playback view.
inline std::vector<std::uint8_t> PlaybackImage(int index = 0) {
  ViewGraphicsContext* view = ncEngine.playList;
  for (int k = 0; k < index && view != nullptr; ++k) view = view->next;
  return view != nullptr ? view->playbackImage : std::vector<std::uint8_t>{};
}
