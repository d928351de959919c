/*
 * Runs a simulation with no window: the global engine is reset and configured, views are drawn
 * into bitmaps, a CL program is read, and its motions are stepped to the end. The steps meet in
 * ncEngine, so the engine is started before views are linked or a program is read. Smart pointers
 * own the views; the engine's view list holds only raw links to them.
 */
#include "tools/offscreen_run.h"

#include <algorithm>

#include "apt/process_line.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "verify/playback/playback_file.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/view/view_images.h"

namespace {

// The view matrix of a named view.
bool PlaceView(const std::string& name, float m[16]) {
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy(identity, identity + 16, m);
  if (name == "top") return true;
  if (name == "front") {
    // Angles are in tenths of a degree, so -900 is a quarter turn.
    RotateMatrixAxis(m, -900, 'x');
    return true;
  }
  if (name == "iso") {
    // The turn about z acts first, then the tilt about x.
    RotateMatrixAxis(m, -547, 'x');
    RotateMatrixAxis(m, -450, 'z');
    return true;
  }
  return false;
}

}  // namespace

void OffscreenViewRelease::operator()(ViewGraphicsContext* view) const {
  DestroyWindowContext(view);
  delete view;
}

void StartOffscreenEngine(const std::string& logFile, bool trueColor, bool runTime) {
  NcResetEngine();
  ncEngine.settings.ColorMode = trueColor ? 1 : 0;
  ncEngine.settings.LogFile = logFile;
  ncEngine.settings.RunTimeRead = runTime;
  ncEngine.settings.Beep = 0;
  ApplyLoadedSettings();
  // As the program's open does: the profile's read mode.
  ncEngine.runTimeRead = runTime;
  LogSessionTimeStamp();
  BuildColorMaps();
  InitEngineTables();
  ResetPlaybackGlobals();
  InitReaderTables();
  SetCutColorIndex(1);
  ncEngine.continueFlag = 1;
}

OffscreenView MakeOffscreenView(const std::string& name, int width, int height, bool showTool) {
  OffscreenView view(new ViewGraphicsContext);
  // An unknown name leaves before any memory context or bitmap is created.
  if (!PlaceView(name, view->viewMatrix)) return nullptr;
  std::copy(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix);
  SizeViewGrid(view.get(), width, height);
  view->memoryContext = CreateMemoryContext();
  view->bitmap = CreateWindowBitmap(view.get(), width, height);
  view->previousBitmap = SelectBitmap(view->memoryContext, view->bitmap);
  view->toolShown = showTool;
  MakeCurrentWindow(view.get());
  // Viewport bounds are inclusive: a width of 640 gives columns 0 to 639.
  Viewport(0, width - 1, 0, height - 1);
  SetOrtho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e30f, 1e30f);
  return view;
}

void RunOffscreen(int motionLimit) {
  ncEngine.turbo = 1;
  ncEngine.gotoTarget = kNcGotoEnd;
  StartSimulationRun();
  // The motion is simulated before the limit is tested, so a limit of 3 makes three calls, and a
  // negative limit still makes one.
  for (int calls = 1; !SimulateNextMotion() && (motionLimit == 0 || calls < motionLimit); ++calls) {
  }
  StopSimulationRun();
}

bool RunClProgramOffscreen(const std::string& program, const std::string& logFile,
                           const std::vector<std::string>& viewNames, int width, int height) {
  StartOffscreenEngine(logFile, false, false);
  std::vector<OffscreenView> views;
  // The link always points at the slot to fill next, which keeps the list in the order of the
  // names. Growing the vector moves the owners, not the views.
  ViewGraphicsContext** link = &ncEngine.viewList;
  for (const std::string& name : viewNames) {
    views.push_back(MakeOffscreenView(name, width, height, false));
    // Dropping the null entry leaves fewer views than names, which marks the failure below.
    if (views.back() == nullptr) {
      views.pop_back();
      break;
    }
    *link = views.back().get();
    link = &views.back()->next;
  }
  const bool viewsMade = views.size() == viewNames.size();
  const bool read = viewsMade && ReadProgramForVerifier(program, kNcInputClText);
  if (viewsMade) {
    NcSimMode();
    RunOffscreen(0);
  }
  CloseLogFile();
  // The list is emptied first, so the engine never points at destroyed views.
  ncEngine.viewList = nullptr;
  views.clear();
  InitReaderTables();
  return read;
}
