// The verification engine's process-wide state: the lists it works on, the
// run control, the menu options, the settings with their built-in defaults,
// the default colours and the shared message buffer. There is one instance,
// ncEngine, living as long as the process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/run_codes.h"
#include "settings/system_defaults.h"

struct ViewGraphicsContext;
struct ClTool;
struct ClMotion;
struct ClCutter;
struct ClMotionAttr;
struct pslist;

// One entered point of a stock profile (the profile sweep turns the list
// into a solid).
struct NcProfilePoint {
  NcProfilePoint* next;
  float x;
  float y;
};

// Menu command ids of Options > Units, shown marked for the unit in use.
inline constexpr int kNcUnitsInchCommand = 32913;
inline constexpr int kNcUnitsMetricCommand = 32914;

// Engine modes (engineMode).
enum NcEngineMode : std::int16_t {
  kNcModeSetup = 1,
  kNcModeSimulation = 4,
  kNcModeMultiAxis = 6,
  kNcModePlayback = 8,
};

// Solid types of the solids list and of tool pieces.
inline constexpr std::uint16_t kNcSolidStock = 1;
inline constexpr std::uint16_t kNcSolidDesign = 2;
inline constexpr std::uint16_t kNcSolidAboveFlute = 3;
inline constexpr std::uint16_t kNcSolidFixture = 4;
inline constexpr std::uint16_t kNcSolidOtherStock = 5;  // drawn as stock; no command here makes it
inline constexpr std::uint16_t kNcSolidHolder = 6;
inline constexpr std::uint16_t kNcSolidCutting = 7;

// Whether a turning program drawn in the XY plane is moved into the
// engine's turning plane: decided once per program.
inline constexpr std::int32_t kNcTurningUndecided = 0;
inline constexpr std::int32_t kNcTurningAsWritten = 1;
inline constexpr std::int32_t kNcTurningFromXy = 2;

// Cut-error kinds; index 0 stands for no error.
inline constexpr int kNcCutErrorKinds = 5;

// File masks and names the engine offers in its file dialogs.
inline constexpr const char* kNcProgramMask = "*.nc";
inline constexpr const char* kNcWipMask = "*.wip";
inline constexpr const char* kNcStlMask = "*.stl";
inline constexpr const char* kNcPlaybackMask = "*.pla";
inline constexpr const char* kNcBatchMask = "*.bat";
inline constexpr const char* kNcHelpProject = "kolbr.hpj";
inline constexpr const char* kNcAxisLetters[3] = {"X", "Y", "Z"};

// Colours are 32-bit RGB values with red in the low byte.
constexpr std::uint32_t NcRgb(unsigned red, unsigned green, unsigned blue) {
  return red | (green << 8) | (blue << 16);
}

inline constexpr int kNcCutColorCount = 10;
inline constexpr int kNcColorSlotCount = 17;

// A pick or measurement point: position and normal.
struct NcPickPoint {
  float values[6];
};

// The engine's state is made of records, each changed by one folder (or the
// folders named with it) through that folder's functions; the shell reads
// them freely. The members keep their names in NcEngineState, which joins
// the records.

// The toolpath, the solids and the entered stock profile: engine/ and the
// readers that fill them (apt/, verify/files/, verify/solids/).
struct NcModelLists {
  ClTool* toolpath;
  pslist* solids;
  // Entered stock profile points; the count is 1 when the list is empty.
  NcProfilePoint* profileHead;
  NcProfilePoint* profileLast;
  std::int32_t profileCount;
};

// The verification views the engine holds: verify/view/ (the run swaps in
// the zoom list, the playback its own list). viewList points at the zoom
// or playback list while one of those is in progress and is restored
// afterwards. The verification view that last had the focus, and the
// window a section applies to.
struct NcViewWindows {
  ViewGraphicsContext* viewList;
  ViewGraphicsContext* zoomList;
  ViewGraphicsContext* playList;
  ViewGraphicsContext* focusWindow;
  ViewGraphicsContext* sectionWindow;
};

// Run control: verify/run/ (the playback replays the table position and
// the times, and keeps its own run flag).
struct NcRunControl {
  std::int16_t engineMode;
  std::uint8_t running;
  std::int32_t runState;
  std::int32_t gotoTarget;
  std::int32_t runTarget;
  std::uint8_t turbo;
  std::uint8_t displayUpdates;
  std::uint8_t runFinished;
  std::uint8_t newMotion;
  std::uint8_t toolImagePass;
  std::uint8_t zoomPass;
  std::uint8_t continueFlag;
  std::uint8_t recording;
  std::uint8_t runTimeRead;
  std::uint8_t moreBuffered;
  std::uint8_t externalInput;
  std::int32_t subSteps;  // -1 when no motion is split
  ClTool* currentTool;
  ClMotion* currentMotion;
  ClCutter* currentCutter;
  ClMotionAttr* currentPostRecord;
  double simulatedTime;        // seconds
  double machiningTime;        // seconds
  float tableAngleX;
  float tableAngleY;
  float tableAngleZ;
  char tableAxis;
  std::int32_t lastCutKind;
  std::uint8_t currentRapid;  // the motion being cut is a rapid move
  std::int32_t selectedClIndex;
  std::uint8_t defaultToolOption;  // the Tool menu's default-tool choice
  std::uint8_t defaultToolMark;    // a default tool group was made
  std::uint8_t noToolMark;
  // The CL range dialog's low and high CL IDs (-1 when unset).
  std::int32_t clRangeLow;
  std::int32_t clRangeHigh;
  // A playback run has been started and has not finished.
  std::uint8_t playbackActive;
};

// The cut's error flags, set by the cut and counted, reported and cleared
// by verify/run/.
struct NcCutErrorFlags {
  std::int16_t errFixtureCut;
  std::int16_t errRapidCut;
  std::int16_t errHolderHit;
  std::int16_t errAboveFlute;
  std::int32_t errRunCount[kNcCutErrorKinds];
  std::int32_t errRunFirst[kNcCutErrorKinds];
  std::int32_t errRunLast[kNcCutErrorKinds];
};

// How the tool and the comparison are shown: verify/view/, with the run
// choosing the cut colour and the tool image for each motion.
struct NcDisplayOptions {
  std::uint8_t continuousTool;
  std::uint8_t solidTool;
  std::uint8_t holderHidden;
  std::int32_t cutColorIndex;  // 1..10
  std::uint8_t roundToolImage;
  std::uint8_t recordSweepRect;  // the rasteriser keeps each sweep's rectangle
  std::uint8_t secondRamp;       // the tool is drawn in the rapid colour ramp
  float toolDisplayScale;
  // Inspect > Compare with design: the display is on; the design part's
  // spans are in the cells' chains.
  std::uint8_t compareDisplay;
  std::uint8_t designSpans;
};

// Picking and measuring: verify/pick/. The marker's window and position,
// the window of the last picked point, the picked points.
struct NcPickState {
  ViewGraphicsContext* markerWindow;
  ViewGraphicsContext* pickWindow;
  std::int32_t markerX;
  std::int32_t markerY;
  float identity[16];
  double smallestDistance;
  char sectionAxis;
  NcPickPoint pickPoints[5];
  std::uint8_t toolpathSelected;
};

// Options switched by menu commands: engine/ (engine_options.h).
struct NcMenuOptions {
  std::uint8_t multiAxis;
  std::uint8_t changeColorWithTool;
  std::uint8_t writeImageAtToolChange;
  std::uint8_t writeImageAtError;
  std::uint8_t enhanceWrittenImage;  // images written at a tool change or error are redrawn enhanced first
  std::uint8_t writeWipAtEnd;
  std::string wipAtEndName;
  std::uint8_t redrawOnColorWrap;
};

// The settings with the copies taken from them once they are known, and
// the colours: engine/.
struct NcSettingsInUse {
  SystemDefaults settings;
  std::int32_t colorModeInUse;
  float bboxOffsetInUse;
  std::int32_t machineTypeInUse;
  std::int32_t unitsCommand;  // kNcUnitsInchCommand or kNcUnitsMetricCommand
  std::uint32_t cutColors[kNcCutColorCount];
  std::uint32_t rampBaseColors[2];
  std::uint32_t colorSlots[kNcColorSlotCount];
};

// The shared message buffer (load a text, format it here, report it), the
// verification log and the status panes' texts: engine/.
struct NcEngineTexts {
  std::string messageText;
  std::string appTitle;
  std::FILE* logHandle;
  std::uint8_t logFirstWrite;  // no line written since the program started
  std::string elapsedTimeText;
  std::string totalTimeText;
  std::string clIdText;
};

// Values of the stock and fixture dialogs: verify/solids/. The solid type
// the next box or cylinder takes, the box's two corners, the cylinder's two
// axis end points and diameter.
struct NcStockValues {
  std::uint16_t currentSolidType;
  float boxCorners[6];
  float cylinderValues[7];
};

// The program and its input: verify/run/ (apt/ takes the file name apart,
// verify/files/ names the WIP file).
struct NcProgramInput {
  // The NC program being opened or verified.
  std::string programPath;
  // The program file as SplitToolpathFileName took it apart: its directory
  // (with the trailing "/"), base name and extension (without the "."), and
  // the WIP and playback file names made from the base name.
  std::string programDirectory;
  std::string programBaseName;
  std::string programExtension;
  std::string programWipName;
  std::string programPlaybackName;
  std::int32_t programLineCount;  // lines of the last toolpath file read
  std::string currentWipName;
  // The toolpath input of a run: the open input (the INC translator's file
  // while an INC program is read during the run) and its path.
  std::FILE* inputFile;
  std::string inputName;
  std::int32_t turningSetup;      // kNcTurning* decision of the program's turning set-up
  std::int32_t inputKind;        // kNcInput* of the program being run
  std::uint8_t loadingProgram;   // a newly chosen program is being opened
  std::uint8_t finiExpected;     // an APT CL program from its file: it ends at FINI
  std::int32_t lineCount;        // lines given to the interpreter since the input was reset
};

struct NcEngineState : NcModelLists,
                       NcViewWindows,
                       NcRunControl,
                       NcCutErrorFlags,
                       NcDisplayOptions,
                       NcPickState,
                       NcMenuOptions,
                       NcSettingsInUse,
                       NcEngineTexts,
                       NcStockValues,
                       NcProgramInput {};

extern NcEngineState ncEngine;

// What the mode word shows: setup, playback, or simulation (any other
// value).
inline bool InSetupMode() { return ncEngine.engineMode == kNcModeSetup; }
inline bool InPlaybackMode() { return ncEngine.engineMode == kNcModePlayback; }
inline bool InSimulationMode() { return !InSetupMode() && !InPlaybackMode(); }

// The one reset of the engine, for the program's start and for tests and
// fuzz targets: releases what the engine holds (solids, toolpath, profile
// points, the log file, the node pools), lifts any allocation budget and
// puts every field back to its built-in default, tables included. The host
// in place answers the application title.
void NcResetEngine();
// Built-in defaults; called while the application starts, before the
// settings store reads the profile back.
void InitEngineGlobals();
// Takes over the settings once the store has read them.
void ApplyLoadedSettings();
// Every default of the settings table.
void SetDefaultSettings();
// Releases what the engine holds for drawing at application exit.
void EngineShutdown();
// Run-control defaults and the engine's tables (called by EngineInit,
// which also resets the playback state).
void InitEngineTables();
// Converts every length setting after InchUnits changed.
void ConvertSettingsUnits();
// The first log line after the program starts.
void LogSessionTimeStamp();
