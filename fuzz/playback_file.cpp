// A playback file: its views, tools and images read, then replayed to the
// end and back to the beginning.
#include "fuzz/fuzz_input.h"
#include "fuzz/view_host.h"
#include "engine/engine_state.h"
#include "verify/playback/playback_file.h"
#include "verify/run/run_control.h"

namespace {

constexpr int kMostSteps = 10000;

void ReplayTo(std::int32_t target) {
  ncEngine.gotoTarget = target;
  StartPlaybackRun();
  for (int step = 0; step < kMostSteps && !PlaybackStep(); ++step) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  {
    FuzzViewHost host;  // its views go before the engine's pools
    SetPlaybackReadPath(FuzzInputFile(data, size, "part.pla"));
    std::string message;
    if (ReadPlaybackFile(&message) == 1) {
      ReplayTo(kNcGotoEnd);
      ReplayTo(kNcGotoBeginning);
    }
    ClosePlayback();
    FreePlaybackState();
    DeletePlaybackWindows();
  }
  FuzzFreshEngine();
  return 0;
}
