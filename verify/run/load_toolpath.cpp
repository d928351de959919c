#include "apt/reader_state.h"
#include "engine/elapsed_time.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/default_tool.h"
#include "verify/run/motion_display.h"
#include "verify/run/toolpath_loading.h"
#include "verify/run/turning_setup.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/cut_color_ramp.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

// A recording under way is finished and a new one started for the program.
void RestartPlaybackRecording() {
  if (!ncEngine.recording) return;
  ncEngine.recording = 0;
  WritePlaybackFile();
  FreePlaybackBuffers();
  ncEngine.recording = 1;
}

// Outside setup mode the tool images are drawn again over the old program.
void RedrawToolImages() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    MakeCurrentWindow(window);
    if (window->toolShown) DrawToolInWindow(window);
  }
}

void EmptyToolpath(bool setupMode) {
  FreeToolpath();
  FreeTakenOutDefaultTool();
  if (setupMode) FreeSolidsList();
  SetCutColorRamp(kNcCutRamp);
  ResetReaderState();
  aptReader.cutterDefined = false;
  aptReader.toolChangeSeen = false;
  ncEngine.currentTool = nullptr;
  ncEngine.currentCutter = nullptr;
  ncEngine.currentMotion = nullptr;
  ForgetShownProgram();
}

// What one program leaves in the reader and the engine that the next must
// not inherit.
void ClearProgramMarks() {
  ncEngine.defaultToolMark = 0;
  aptReader.currentRing = nullptr;
  ncEngine.simulatedTime = 0.0;
  ncEngine.machiningTime = 0.0;
  aptReader.holderName.clear();
  aptReader.cycle.on = 0;
  aptReader.circlePending = false;
  ncEngine.noToolMark = 1;
}

// The solids of the program's stock and fixture statements, fitted into
// every window. False when a solid could not be built.
bool BuildProgramSolids() {
  const bool built = BuildSolidsFromPrimitives();
  AlignTurningSetup();
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SolidsBoundingBox(window);
  RedrawAllWindows();
  return built;
}

void ResetRunState() {
  ncEngine.runFinished = 0;
  ClearCutErrorCount();
  ncEngine.subSteps = -1;
  ncEngine.lastCutKind = kNcCutNone;
  ncEngine.roundToolImage = 1;
  ncEngine.errFixtureCut = ncEngine.errRapidCut = ncEngine.errHolderHit = ncEngine.errAboveFlute = 0;
  for (int kind = 0; kind < kNcCutErrorKinds; ++kind)
    ncEngine.errRunCount[kind] = ncEngine.errRunFirst[kind] = ncEngine.errRunLast[kind] = 0;
}

// The run starts at the first motion of the first tool group.
void StandAtFirstMotion(bool setupMode) {
  ClTool* first = ncEngine.toolpath;
  ncEngine.currentTool = first;
  ncEngine.currentCutter = first != nullptr ? first->cutter : nullptr;
  ncEngine.currentMotion = first != nullptr ? first->firstMotion : nullptr;
  ResetRunState();
  if (first != nullptr) {
    if (setupMode) DrawCutter(ncEngine.currentMotion, nullptr);
    ShowMotionRecord(ncEngine.currentMotion, first);
    for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
      BlitWindow(window);
  }
  FormatElapsedTime(true);
  UpdateVolumeInfo();
}

}  // namespace

bool LoadToolpath(const std::string& path, int kind, const std::string& contents) {
  RestartPlaybackRecording();
  // In setup mode the program brings its own stock: the solids are freed and
  // built again from its statements. In simulation mode the stock as cut so
  // far stays and the program's stock statements are passed over.
  const bool setupMode = ncEngine.engineMode == kNcModeSetup;
  ncEngine.clRangeLow = ncEngine.clRangeHigh = -1;
  if (!setupMode) RedrawToolImages();
  aptReader.programPath = path;
  EmptyToolpath(setupMode);

  const std::string reading = FormatMessageText(IDS_LOAD_READING, path.c_str());
  ShowStatusText(reading);
  WriteLogText(reading);
  ClearProgramMarks();

  bool result = kind == kToolpathAptText ? ReadClTextFile(path, setupMode, contents)
                                         : ReadToolpathStream(path, setupMode);
  if (setupMode && !BuildProgramSolids()) result = false;
  if (result) ShowStatusText("");
  StandAtFirstMotion(setupMode);
  SetWaitCursor(false);
  return result;
}
