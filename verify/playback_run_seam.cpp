// Stand-in playback replay until the playback reader is in place: there is
// never anything to replay.
#include "verify/engine_state.h"
#include "verify/playback_run.h"

void StartPlaybackRun() { ncEngine.playbackActive = 1; }

bool PlaybackStep() {
  ncEngine.playbackActive = 0;
  return true;
}
