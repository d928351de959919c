#include "engine/engine_state.h"

#include <ctime>

#include "engine/free_toolpath.h"
#include "engine/host_services.h"
#include "engine/node_pools.h"
#include "engine/profile_sweep.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "graphics/text_font.h"

NcEngineState ncEngine{};

namespace {

constexpr float kMillimetresToInches = 0.03937008f;
constexpr float kInchesToMillimetres = 25.4f;

constexpr std::uint32_t kRampBase1 = NcRgb(245, 222, 96);
constexpr std::uint32_t kRampBase2 = NcRgb(255, 0, 0);

// Yellow, Orange, Violet, Green, Gray, Blue, Cyan, Magenta, Tan, Lime. The
// "Cut color" combo box shows Gray as (128, 128, 128).
constexpr std::uint32_t kCutColors[kNcCutColorCount] = {
    NcRgb(255, 255, 0),   NcRgb(255, 192, 0),   NcRgb(208, 0, 208), NcRgb(0, 192, 0),
    NcRgb(255, 255, 255), NcRgb(160, 70, 255),  NcRgb(0, 255, 255), NcRgb(255, 127, 255),
    NcRgb(210, 180, 140), NcRgb(192, 255, 0)};

// The colour slots that feed the colour-map builders.
constexpr std::uint32_t kColorSlots[kNcColorSlotCount] = {
    NcRgb(173, 216, 230), NcRgb(255, 255, 255), kRampBase1,           kRampBase2,
    NcRgb(0, 0, 255),     NcRgb(255, 255, 255), NcRgb(255, 0, 0),     NcRgb(0, 255, 255),
    NcRgb(255, 0, 0),     NcRgb(255, 0, 255),   NcRgb(255, 255, 255), NcRgb(255, 255, 255),
    NcRgb(127, 127, 127), NcRgb(0, 0, 0),       NcRgb(255, 0, 0),     NcRgb(0, 0, 255),
    NcRgb(255, 255, 255)};

void SetDefaultColors() {
  for (int i = 0; i < kNcCutColorCount; ++i) ncEngine.cutColors[i] = kCutColors[i];
  ncEngine.rampBaseColors[0] = kRampBase1;
  ncEngine.rampBaseColors[1] = kRampBase2;
  for (int i = 0; i < kNcColorSlotCount; ++i) ncEngine.colorSlots[i] = kColorSlots[i];
}

// The length settings that follow the unit system.
float SystemDefaults::* const kLengthSettings[] = {
    &SystemDefaults::CircInterpTolr,
    &SystemDefaults::FormToolTolr,
    &SystemDefaults::TurnToolTolr,
    &SystemDefaults::CompTolr,
    &SystemDefaults::CycleEpsilon,
    &SystemDefaults::CutterThick,
    &SystemDefaults::HolderThick,
    &SystemDefaults::toolMaxFeed,
    &SystemDefaults::toolMinLength,
    &SystemDefaults::toolMaxLength,
    &SystemDefaults::toolMinDia,
    &SystemDefaults::toolDia,
    &SystemDefaults::toolRadius,
    &SystemDefaults::toolElength,
    &SystemDefaults::toolFlength,
    &SystemDefaults::toolHeight,
    &SystemDefaults::DiamondNoseRad,
    &SystemDefaults::DiamondInscribedCircle,
    &SystemDefaults::CircleInscribedCircle,
    &SystemDefaults::SquareNoseRad,
    &SystemDefaults::SquareInscribedCircle,
    &SystemDefaults::TriangleNoseRad,
    &SystemDefaults::TriangleInscribedCircle,
    &SystemDefaults::GrooveNoseRad,
    &SystemDefaults::GrooveWidth,
    &SystemDefaults::GrooveHeight,
};

}  // namespace

void NcResetEngine() {
  NcSetAllocationBudget(-1);
  FreeSolidsList();
  FreeToolpath();
  FreeProfilePoints();
  CloseLogFile();
  ResetNodePools();
  ncEngine = NcEngineState{};
  InitEngineGlobals();
  ApplyLoadedSettings();
  InitEngineTables();
}

void SetDefaultSettings() {
  SetBuiltInDefaults(ncEngine.settings);
  ncEngine.unitsCommand = kNcUnitsInchCommand;
}

void InitEngineGlobals() {
  ncEngine.logFirstWrite = 1;
  SetDefaultColors();
  ncEngine.appTitle = GetAppTitle();
  ncEngine.runTimeRead = 0;
  SetDefaultSettings();
}

void ApplyLoadedSettings() {
  const SystemDefaults& s = ncEngine.settings;
  ncEngine.colorModeInUse = s.ColorMode;
  ncEngine.bboxOffsetInUse = s.BboxOffset;
  ncEngine.machineTypeInUse = s.MachineType;
  ncEngine.multiAxis = s.Multax != 0;
  ncEngine.unitsCommand = s.InchUnits ? kNcUnitsInchCommand : kNcUnitsMetricCommand;
}

void EngineShutdown() { DeleteTextFont(); }

void InitEngineTables() {
  ResetNodePools();
  NcEngineState& e = ncEngine;
  e.gotoTarget = kNcGotoEnd;
  e.selectedClIndex = -1;
  for (int i = 0; i < 16; ++i) e.identity[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  e.engineMode = kNcModeSetup;
  e.changeColorWithTool = 0;
  e.writeImageAtToolChange = 0;
  e.writeImageAtError = 0;
  e.writeWipAtEnd = 0;
  e.redrawOnColorWrap = 0;
  e.currentCutter = nullptr;
  e.currentMotion = nullptr;
  e.currentPostRecord = nullptr;
  e.recording = 0;
  e.runState = kNcRunOrdinary;
  e.holderHidden = 0;
  e.solidTool = 0;
  e.toolDisplayScale = 1.0f;
  e.smallestDistance = 1.0e30;
  e.sectionAxis = 'x';
  for (NcPickPoint& point : e.pickPoints)
    for (float& value : point.values) value = 0.0f;
  e.currentSolidType = kNcSolidStock;
  e.profileCount = 1;
  e.clRangeLow = -1;
  e.clRangeHigh = -1;
  e.subSteps = -1;
}

void ConvertSettingsUnits() {
  SystemDefaults& s = ncEngine.settings;
  const float factor = s.InchUnits ? kMillimetresToInches : kInchesToMillimetres;
  for (float SystemDefaults::*setting : kLengthSettings) s.*setting *= factor;
  s.OriginAxesLength = s.InchUnits ? 1.0f : 10.0f;
  ncEngine.unitsCommand = s.InchUnits ? kNcUnitsInchCommand : kNcUnitsMetricCommand;
}

void LogSessionTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char line[64];
  std::snprintf(line, sizeof line, " %d/%d/%d %d:%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  WriteLogText(ncEngine.appTitle + line);
}
