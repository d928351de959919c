#include "verify/engine_state.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/color_map.h"
#include "app/text_font.h"
#include "verify/host_services.h"
#include "verify/node_pools.h"
#include "verify/playback_file.h"
#include "verify/verification_log.h"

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

// The editor the user's environment names: $VISUAL, else $EDITOR, else
// the desktop's opener.
std::string DefaultEditor() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "xdg-open";
}

// A directory below the one that is current when the defaults are set.
std::string StartDirectoryEntry(const char* leaf) {
  std::error_code error;
  const std::filesystem::path start = std::filesystem::current_path(error);
  return error ? std::string(leaf) : (start / leaf).string();
}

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

void SetDefaultSettings() {
  SystemDefaults& s = ncEngine.settings;
  s.InchUnits = 1;
  s.CircInterpTolr = 0.01f;
  s.FormToolTolr = 0.01f;
  s.TurnToolTolr = 0.002f;
  s.CompTolr = 0.01f;
  s.CycleEpsilon = 0.01f;
  s.GammaTolr = 0.5f;
  s.BboxOffset = 0.5f;
  s.FitFraction = 0.9f;
  s.CutterThick = 0.1f;
  s.HolderThick = 0.5f;
  s.SelectRadius = 3;
  s.OptmzSmallMove = 1;
  s.Beep = 1;
  s.TurnRevSides = 72;
  s.MachineType = 1;
  s.Multax = 1;
  s.OriginAxesLength = 1.0f;
  s.CornerAxesLength = 37;
  s.WindowRotateSize = 150;
  s.MarkerRadius = 20;
  s.VersionNumber = 301;
  s.ColorMode = 0;
  s.RunTimeRead = 0;
  s.HolderFile = "holder.lib";
  s.CutterFile = "tools.lib";
  s.DefMillForm = "MillFormTool_1";
  s.DefTurnForm = "TurnFormTool_2";
  s.DefFormHolder = "MillHolder_1";
  s.toolAxisX = 0.0f;
  s.toolAxisY = 0.0f;
  s.toolAxisZ = 1.0f;
  s.toolMinLength = 0.2f;
  s.toolMaxLength = 100.0f;
  s.toolMinDia = 0.01f;
  s.toolMaxFeed = 100000.0f;
  s.toolDia = 1.0f;
  s.toolRadius = 0.0f;
  s.toolElength = 0.0f;
  s.toolFlength = 0.0f;
  s.toolAlpha = 0.0f;
  s.toolBeta = 0.0f;
  s.toolHeight = 3.0f;
  s.DiamondNoseRad = s.SquareNoseRad = s.TriangleNoseRad = s.GrooveNoseRad = 0.03125f;
  s.DiamondInscribedCircle = s.CircleInscribedCircle = 0.5f;
  s.SquareInscribedCircle = s.TriangleInscribedCircle = 0.5f;
  s.DiamondNoseAngle = 55.0f;
  s.DiamondMountAngle = s.SquareMountAngle = s.TriangleMountAngle = 45.0f;
  s.GrooveWidth = 0.5f;
  s.GrooveHeight = 5.0f;
  s.InterruptResponseTime = 2.0f;
  s.Editor = DefaultEditor();
  s.GantroveDir = StartDirectoryEntry("gv");
  s.PelmoraDir = StartDirectoryEntry("pl");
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

void EngineInit() {
  LogSessionTimeStamp();
  BuildColorMaps();
  ResetDisplayColors();
  CreateTextFont();
  InitEngineTables();
  SetCutColorIndex(1);
}

void EngineShutdown() { DeleteTextFont(); }

void InitEngineTables() {
  ResetNodePools();
  ResetPlaybackGlobals();
  NcEngineState& e = ncEngine;
  e.gotoTarget = 1;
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
  e.runState = 1;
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
