#include "app/frame_services.h"

#include "app/main_frame.h"
#include "engine/engine_state.h"

void StopSimulationIfRunning(NcMainFrame& frame) {
  if (ncEngine.running || ncEngine.playbackActive) frame.OnSimulateStop();
}
