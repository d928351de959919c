#include "verify/run/cut_error_count.h"
#include "verify/run/simulation_input.h"

#include <cstdio>

#include "foundation/regular_file.h"
#include "apt/inc_reader.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/messages.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/playback/playback_recorder.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/run/toolpath_loading.h"
#include "verify/run/turning_setup.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/cut_color_ramp.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"

namespace {

void RestartRecording() {
  if (!ncEngine.recording) return;
  ncEngine.recording = 0;
  WritePlaybackFile();
  FreePlaybackBuffers();
  ncEngine.recording = 1;
}

bool ReadProgram(const std::string& path, std::int32_t kind, bool rebuild, const std::string& contents) {
  if (ncEngine.runTimeRead) {
    if (kind == kNcInputClText) return OpenClTextInput(path, rebuild, contents);
    if (kind == kNcInputInc) return ReadToolpathOn(path, rebuild);
    return false;
  }
  if (kind == kNcInputClText) return ReadClTextFile(path, rebuild, contents);
  if (kind == kNcInputInc) return ReadToolpathStream(path, rebuild);
  return false;
}

// The program's stock and fixtures, fitted into every view. False when a
// solid could not be built.
bool RebuildSolids() {
  const bool built = BuildSolidsFromPrimitives();
  AlignTurningSetup();
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) SolidsBoundingBox(w);
  RedrawAllWindows();
  return built;
}

// The end of a load: stand at the first motion and say so.
bool FinishLoad(bool setup, bool rebuild, bool failed) {
  NcEngineState& e = ncEngine;
  if (rebuild && !RebuildSolids()) failed = true;
  if (!failed) ShowStatusText("");
  ClTool* first = e.toolpath;
  e.currentTool = first;
  e.currentCutter = first != nullptr ? first->cutter : nullptr;
  e.currentMotion = first != nullptr ? first->firstMotion : nullptr;
  if (first != nullptr) {
    if (setup) DrawCutter(e.currentMotion, nullptr);
    ShowMotionRecord(e.currentMotion, first);
    for (ViewGraphicsContext* w = e.viewList; w != nullptr; w = w->next) BlitWindow(w);
  }
  if (!failed) ShowStatusText(NcText(IDS_RUN_READY));
  return !failed;
}

// Empties the toolpath, and in setup mode while a program is being opened
// the solids too; true in setup mode.
bool ResetForProgram() {
  const bool setup = ncEngine.engineMode == kNcModeSetup;
  ResetToolpathInput();
  if (setup && ncEngine.loadingProgram) FreeSolidsList();
  return setup;
}

}  // namespace

bool ReadToolpathForSimulation(const std::string& path, std::int32_t kind, const std::string& contents) {
  NcEngineState& e = ncEngine;
  e.externalInput = 0;
  // The read mode is the one chosen for this open (the open dialog's, else
  // the profile's), set before the program is read.
  if (e.loadingProgram) e.inputKind = kind;
  const std::string& reading = FormatMessageText(IDS_LOAD_READING, path.c_str());
  ShowStatusText(reading);
  WriteLogText(reading);
  aptReader.cutterDefined = false;
  aptReader.toolChangeSeen = false;
  RestartRecording();
  const bool setup = ResetForProgram();
  e.lineCount = 0;
  if (e.loadingProgram) {
    e.inputName = path;
    SplitToolpathFileName(path);
  }
  const bool rebuild = setup && e.loadingProgram;
  const bool failed = !ReadProgram(path, kind, rebuild, contents);
  return FinishLoad(setup, rebuild, failed);
}

bool OpenSimulationInput() {
  NcEngineState& e = ncEngine;
  if (e.externalInput) return true;
  if (e.inputFile != nullptr) return ReadToolpathForSimulation(e.inputName, e.inputKind);
  std::string reason;
  e.inputFile = e.inputKind == kNcInputClText ? OpenRegularFile(e.inputName, "r", reason)
                                              : IncOpenFile(aptReader.programPath);
  if (e.inputFile != nullptr && e.inputKind == kNcInputClText) SkipByteOrderMark(e.inputFile);
  return e.inputFile != nullptr;
}

void CloseSimulationInput() {
  if (ncEngine.inputFile != nullptr) std::fclose(ncEngine.inputFile);
  ncEngine.inputFile = nullptr;
}

namespace {

bool ReadForVerifier(const std::string& path, std::int32_t kind, bool finiExpected, const std::string& contents = {}) {
  NcEngineState& e = ncEngine;
  e.programPath = path;
  e.finiExpected = finiExpected ? 1 : 0;
  // The program's lines come from its file, no longer from a machine run.
  e.externalInput = 0;
  if (!e.runTimeRead) return LoadToolpath(path, kind == kNcInputInc ? kToolpathIncFile : kToolpathAptText, contents);
  e.loadingProgram = 1;
  const bool read = ReadToolpathForSimulation(path, kind, contents);
  e.loadingProgram = 0;
  return read;
}

}  // namespace

bool ReadProgramForVerifier(const std::string& path, std::int32_t kind) {
  return ReadForVerifier(path, kind, kind == kNcInputClText);
}

bool ReadConvertedProgramForVerifier(const std::string& converted, const std::string& clPath) {
  return ReadForVerifier(clPath, kNcInputClText, false, converted);
}

void FinishToolpathLoad() {
  NcEngineState& e = ncEngine;
  e.externalInput = 1;
  // The lines come as the machine run makes them, so they are read a
  // motion ahead of the cut whatever the profile says.
  e.runTimeRead = 1;
  e.inputKind = kNcInputMachine;
  e.finiExpected = 0;
  // The tool axes of this program decide, as each motion is read, whether
  // it runs as a multi-axis program; none of an earlier program's.
  e.multiAxis = 0;
  const bool setup = ResetForProgram();
  e.lineCount = 0;
  FinishLoad(setup, setup && e.loadingProgram, false);
}

void ResetToolpathInput() {
  NcEngineState& e = ncEngine;
  e.clRangeLow = e.clRangeHigh = -1;
  FreeToolpath();
  SetCutColorRamp(kNcCutRamp);
  ResetReaderState();
  aptReader.currentTool = nullptr;
  // The program starts over without a cutter: its first CUTTER makes its
  // first tool, whatever the run before defined.
  aptReader.cutterDefined = false;
  aptReader.toolChangeSeen = false;
  e.selectedClIndex = -1;
  // The tool went with the toolpath.
  e.currentTool = nullptr;
  e.currentCutter = nullptr;
  e.currentMotion = nullptr;
  e.currentPostRecord = nullptr;
  e.simulatedTime = e.machiningTime = 0.0;
  e.subSteps = -1;
  e.roundToolImage = 1;
  e.lastCutKind = kNcCutNone;
  for (int kind = kNcErrorFixtureCut; kind <= kNcErrorAboveFlute; ++kind) {
    CutErrorFlag(kind) = 0;
    e.errRunCount[kind] = e.errRunFirst[kind] = e.errRunLast[kind] = 0;
  }
  ClearCutErrorCount();
  e.secondRamp = 0;
  ForgetShownProgram();
}
