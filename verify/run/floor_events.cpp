#include "verify/grid/floor_events.h"

#include "engine/engine_state.h"
#include "verify/pick/measure_tools.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/motion_cuts.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

void DrawWholeImage(ViewGraphicsContext* window) {
  DrawStockImage(window, false, false, true, 0, 0, 0, 0);
}

void RecordWholeStep() {
  if (ncEngine.recording) WritePlaybackStep(true);
}

constexpr NcFloorEvents kRunAnswers{&BlitDexelImage, &BlitWindowRect, &ContinuesMultiAxisCut,
                                    &NcFillCutContext, &DrawWholeImage, &RecordWholeStep,
                                    &RedrawAllWindows, &UpdateVolumeInfo, &StopSimulationRun,
                                    &HighlightSelection, &ForgetPickedView};

}  // namespace

const NcFloorEvents& NcFloorReports() { return kRunAnswers; }
