#include "app/main_frame_menu.h"

#include "app/goto_targets.h"
#include "app/log_text_view.h"
#include "app/machine_view.h"
#include "app/verification_view.h"

namespace {

MenuItem Separator() { return {}; }

MenuItem FileMenu() {
  return {0,
          "&File",
          {{kCmdFileOpen, "&Open...", {}},
           {kCmdSaveJob, "Save &Job...", {}},
           Separator(),
           {kCmdReadWip, "&Read WIP file...", {}},
           {kCmdWriteWip, "&Write WIP file...", {}},
           {kCmdReadPlayback, "Read &playback file...", {}},
           {kCmdWritePlayback, "Write pla&yback file...", {}},
           {kCmdWriteImageFile, "Write &Image file...", {}},
           Separator(),
           {57607, "Prin&t...", {}},
           {57609, "Print Pre&view", {}},
           {kCmdPageSetup, "Page set&up...", {}},
           Separator(),
           {57616, "Recent File", {}},
           {57617, "Recent File", {}},
           {57618, "Recent File", {}},
           {57619, "Recent File", {}},
           Separator(),
           {kCmdExit, "E&xit", {}}}};
}

// The edit commands of the log text window.
MenuItem EditMenu() {
  return {0,
          "&Edit",
          {{kCmdEditCut, "Cu&t", {}}, {kCmdEditCopy, "&Copy", {}}, Separator(), {kCmdWordWrap, "&Word Wrap", {}}}};
}

MenuItem ModelMenu() {
  return {0,
          "&Model",
          {{0,
            "&Stock...",
            {{kCmdStockBox, "&Box...", {}},
             {kCmdStockCylinder, "&Cylinder...", {}},
             {kCmdStockStl, "S&LA solid...", {}}}},
           {0,
            "&Fixture...",
            {{kCmdFixtureBox, "&Box...", {}},
             {kCmdFixtureCylinder, "&Cylinder...", {}},
             {kCmdFixtureStl, "S&LA solid...", {}}}},
           {kCmdDesignPart, "Design &part...", {}},
           Separator(),
           {kCmdTranslate, "&Translate...", {}},
           {kCmdRotate, "&Rotate...", {}},
           {kCmdScale, "S&cale..", {}},
           {kCmdDeleteSolids, "&Delete", {}},
           {0,
            "Set t&ype",
            {{kCmdSetTypeStock, "&Stock", {}}, {kCmdSetTypeFixture, "&Fixture", {}}, {kCmdSetTypePart, "&Part", {}}}}}};
}

MenuItem ViewMenu() {
  return {0,
          "&View",
          {{kCmdOrientMode, "&Orient", {}},
           {kCmdSelectMode, "&Select", {}},
           {kCmdZoomMode, "&Zoom", {}},
           {kCmdCenter, "C&enter", {}},
           {kCmdFit, "&Fit", {}},
           {0,
            "Standard &views",
            {{kCmdStandardFront, "&Front", {}},
             {32825, "&Back", {}},
             {32826, "&Left", {}},
             {32827, "&Right", {}},
             {32828, "&Top", {}},
             {32829, "B&ottom", {}},
             {32830, "Isometric - &1", {}},
             {32831, "Isometric - &2", {}},
             {32832, "Isometric - &3", {}},
             {kCmdStandardIso4, "Isometric - &4", {}}}},
           {kCmdResetView, "&Reset", {}},
           Separator(),
           {kCmdFlipSolid, "Flip so&lid", {}},
           {kCmdShadow, "S&hadow", {}},
           {kCmdTranslucent, "Tr&anslucent", {}},
           {kCmdEnhance, "En&hance", {}},
           {kCmdShowAxes, "Show a&xes", {}},
           {kCmdShowToolAxes, "Show tool a&xes", {}},
           {kCmdRotateSolid, "Rotate so&lid", {}},
           {kCmdMoveLightSource, "Move light sour&ce", {}},
           Separator(),
           {kCmdNewView, "&New View", {}},
           {0, "&Machine Type", {{kCmdVerticalMachine, "&Vertical ", {}}, {kCmdHorizontalMachine, "&Horizontal", {}}}},
           {kCmdMonochrome, "Monoc&hrome", {}},
           Separator(),
           {kCmdViewInputFile, "View &Input File", {}},
           {kCmdViewErrorLog, "&View Error Log", {}},
           Separator(),
           {kCmdSetFont, "Set &Font...", {}},
           {kCmdSetPrinterFont, "Set &Printer Font...", {}},
           {kCmdMirrorDisplayFont, "&Mirror Display Font", {}}}};
}

MenuItem ToolMenu() {
  return {0,
          "&Tool",
          {{kCmdShowTool, "&Show", {}},
           {0,
            "&Color",
            {{kCmdToolColorYellow, "&Yellow", {}},
             {32851, "&Orange", {}},
             {32852, "&Violet", {}},
             {32853, "&Green", {}},
             {32854, "G&ray", {}},
             {32855, "&Blue", {}},
             {32856, "&Cyan", {}},
             {32857, "&Magenta", {}},
             {32858, "&Tan", {}},
             {kCmdToolColorLime, "&Lime", {}}}},
           {kCmdColorWithTool, "Change color with &tool change", {}},
           {0,
            "&Display mode",
            {{kCmdToolWireFrame, "&Wire frame", {}},
             {kCmdToolSolid, "&Solid", {}},
             {kCmdToolContinuous, "&Continuous display", {}}}},
           Separator(),
           {32906, "&Edit Tool list...", {}},
           {32885, "De&faults...", {}}}};
}

MenuItem SimulateMenu() {
  return {0,
          "&Simulate",
          {{kCmdSetupMode, "&Setup ", {}},
           {kCmdSimulateMode, "Si&mulate", {}},
           {kCmdTurbo, "&Turbo", {}},
           Separator(),
           {kCmdClRange, "&CL range...", {}},
           {kCmdUseAllCl, "&Use all CL", {}},
           Separator(),
           {kCmdStart, "St&art", {}},
           {kCmdStop, "Sto&p", {}},
           {0,
            "&Go to",
            {{kCmdGoToNextClPoint, "Next CL &point", {}},
             {kCmdGoToNextTool, "Next &tool", {}},
             {kCmdGoToNextError, "Next e&rror", {}},
             {kCmdGoToEnd, "&End", {}}}}}};
}

// The movie window's replay commands.
MenuItem PlaybackMenu() { return {0, "&Playback", {{32944, "Single &step", {}}, {32945, "&Reset", {}}}}; }

MenuItem InspectMenu() {
  return {0,
          "&Inspect",
          {{kCmdMeasure, "&Measure...", {}},
           {kCmdCompareWithDesign, "&Compare with design...", {}},
           {kCmdRemoveChips, "Remove c&hips", {}},
           {kCmdRemoveFixtures, "Remove &fixtures", {}},
           {kCmdSection, "&Section...", {}}}};
}

MenuItem OptionsMenu() {
  return {0,
          "&Options",
          {{kCmdMultiAxis, "&Multi-Axis", {}},
           {kCmdImageAtToolChange, "Write image at t&ool change", {}},
           {kCmdImageAtError, "Write image at e&rror", {}},
           {kCmdEnhanceImage, "&Enhance when writing image", {}},
           Separator(),
           {kCmdToolbars, "&Toolbars", {}},
           {kCmdResetToolbars, "Reset tool&bars", {}},
           {kCmdStatusBar, "&Status Bar", {}},
           {kCmdControlPanel, "&Control Panel", {}},
           Separator(),
           {32898, "System &defaults...", {}},
           {0, "&Units", {{kCmdUnitsInch, "&Inch", {}}, {kCmdUnitsMetric, "&Metric", {}}}}}};
}

MenuItem MachineMenu() {
  return {0,
          "M&achine",
          {{kCmdMachineLoad, "&Load...", {}},
           {kCmdCollisionOptions, "&Collision options...", {}},
           {kCmdJogPanel, "&Jog panel...", {}},
           {kCmdLoadTools, "&Load tools...", {}},
           {kCmdUpdateSetup, "&Update setup", {}},
           {kCmdSetOrigin, "&Set origin...", {}},
           {0,
            "&Display mode",
            {{kCmdMachineWireframe, "&Wireframe", {}},
             {kCmdMachineFlatShaded, "&Flat shaded", {}},
             {kCmdMachineSmoothShaded, "&Smooth shaded", {}}}},
           {kCmdErrorReport, "Error &report...", {}}}};
}

MenuItem WindowMenu() { return {0, "&Window", {{kCmdTileVertical, "Tile &Vertical", {}}}}; }

MenuItem HelpMenu() {
  return {0,
          "&Help",
          {{57666, "&Index", {}},
           {57668, "&Using Help", {}},
           {32916, "&Troubleshooting", {}},
           {kCmdMemoryStatus, "&Memory status...", {}},
           Separator(),
           {kCmdAbout, "&About", {}}}};
}

}  // namespace

std::vector<MenuItem> MainFrameMenu() {
  return {FileMenu(),    EditMenu(),    ModelMenu(),   ViewMenu(),   ToolMenu(),  SimulateMenu(), PlaybackMenu(),
          InspectMenu(), OptionsMenu(), MachineMenu(), WindowMenu(), HelpMenu()};
}

std::vector<MenuItem> ControlBarPopupMenu() {
  return {{kCmdSetupBar, "&SetupBar", {}},
          {kCmdSimulationBar, "Si&mulateBar", {}},
          {kCmdCameraBar, "&CameraBar", {}},
          {kCmdResetToolbars, "&Reset all", {}}};
}
