// Start-up and shutdown of the machine simulation.
#include "machine/simulator_session.h"

#include <cstdlib>
#include <string>

#include "foundation/decimal_number.h"
#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "graphics/color_map.h"
#include "machine/emulator_machine_reader.h"
#include "machine/machine_setup.h"
#include "machine/tool_libraries.h"
#include "modeller/display_bit_depth.h"
#include "modeller/graphics_settings.h"
#include "settings/app_profile.h"

ToolLibraries* SimulatorToolLibraries = nullptr;
SimulatorPalette* SimulatorPaletteRecord = nullptr;

namespace {

constexpr const char* kFileSection = "MachineSimulationFileResources";
constexpr const char* kGraphicsSection = "MachineSimulationGraphicsResources";

// The profile's colour keys, in the order they are read.
const struct {
  const char* key;
  int index;
} kColorKeys[] = {
    {"GreenColor", kGreen},         {"BlueColor", kBlue},       {"CyanColor", kCyan},
    {"MagentaColor", kMagenta},     {"YellowColor", kYellow},   {"BrownColor", kBrown},
    {"PurpleColor", kPurple},       {"GrayColor", kGray},       {"OliveColor", kOlive},
    {"ToolColor", kToolColor},      {"HolderColor", kHolderColor}, {"StockColor", kStockColor},
    {"FixtureColor", kFixtureColor}, {"HighlightColor", kHighlightColor},
};

// "red green blue": each the number its text starts with (0 for none), its
// low eight bits kept.
Color ColorOf(const std::string& text) {
  const char* at = text.c_str();
  std::uint8_t channels[3];
  for (std::uint8_t& channel : channels) {
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    channel = static_cast<std::uint8_t>(value & 0xFF);
    at = end;
  }
  Color color;
  color.red = channels[0];
  color.green = channels[1];
  color.blue = channels[2];
  color.alpha = 255;
  return color;
}

void LogLine(const char* text) { WriteOutputLog(text, true); }

}  // namespace

void ReadSimulatorFileResources() {
  const struct {
    const char* key;
    String& directory;
  } keys[] = {{"ToolsDirectory", ToolsDirectory},
              {"MachinesDirectory", MachinesDirectory},
              {"StocksDirectory", StocksDirectory},
              {"FixturesDirectory", FixturesDirectory},
              {"ProgramsDirectory", ProgramsDirectory}};
  for (const auto& each : keys) {
    const std::string value = GetProfileString(kFileSection, each.key);
    if (!value.empty()) each.directory = value.c_str();
  }
}

void ReadSimulatorGraphicsResources() {
  const std::string chord = GetProfileString(kGraphicsSection, "MachineChordHeight");
  if (!chord.empty()) {
    // No chord height of 0 or below: it would facet every circle as finely
    // as the modeller allows.
    double value = 0.0;
    if (ReadLeadingDecimal(chord.c_str(), value) && value > 0.0 && FitsFloat(value))
      ChordHeight = static_cast<float>(value);
  }
  const int mode = GetProfileInt(kGraphicsSection, "MachineColorMode", GraphicsMode);
  if (mode == kPaletteGraphics || mode == kTrueColorGraphics) GraphicsMode = static_cast<std::int16_t>(mode);
  for (const auto& each : kColorKeys) {
    const std::string value = GetProfileString(kGraphicsSection, each.key);
    if (!value.empty()) GraphicsColors[each.index] = ColorOf(value);
  }
}

void InitSimulatorResources() {
  InitFileLocations();
  ReadSimulatorFileResources();
  SetDefaultGraphicsColors();
  ReadSimulatorGraphicsResources();
  // The images and renderers draw in the depth the colours are made for.
  SetDisplayBitDepth(GraphicsMode);
}

String SimulatorWorkDirectory() { return CurrentDirectory; }

void SyncSimulatorPalette() {
  LogLine("Enter palette sync ");
  if (GraphicsMode == kPaletteGraphics && SimulatorPaletteRecord) {
    SimulatorPaletteRecord->palette = &CurrentColorMap;
    LogLine("Set palette ");
  }
  LogLine("Exit palette sync ");
}

int StartSimulatorSession(const std::string& errorLog) {
  InitSimulatorResources();
  InstallEmulatorMachineReader();
  const std::string work = SimulatorWorkDirectory().Text();
  ErrorLog.SetName((errorLog.empty() ? work + "/session.err" : errorLog).c_str());
  StartErrorLog();
  OutputLog.SetName((work + "/" + kSessionOutputLogName).c_str());
  StartOutputLog();
  // A session started again replaces what the last one left.
  delete SimulatorToolLibraries;
  SimulatorToolLibraries = new ToolLibraries;
  if (LoadToolLibraries(*SimulatorToolLibraries) == -1) {
    ClearToolLibraries(*SimulatorToolLibraries);
    delete SimulatorToolLibraries;
    SimulatorToolLibraries = nullptr;
  }
  RecreateMachineSetup();
  LogLine("Set cur job ");
  delete SimulatorPaletteRecord;
  SimulatorPaletteRecord = new SimulatorPalette;
  LogLine("Start palette sync ");
  SyncSimulatorPalette();
  LogLine("Done palette sync ");
  LogLine("End of Machine Initialization");
  return 1;
}

void EndSimulatorSession() {
  delete SimulatorToolLibraries;
  SimulatorToolLibraries = nullptr;
  DeleteMachineSetup();
  delete SimulatorPaletteRecord;
  SimulatorPaletteRecord = nullptr;
  EndOutputLog();
  EndErrorLog();
}
