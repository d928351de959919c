#include "app/main_frame_menu.h"

#include "app/goto_targets.h"

namespace {

MenuItem Separator() { return {}; }

MenuItem FileMenu() {
  return {0,
          "&File",
          {{kCmdFileOpen, "&Open...", {}},
           {kCmdSaveJob, "Save &Job...", {}},
           Separator(),
           {32774, "&Read WIP file...", {}},
           {32785, "&Write WIP file...", {}},
           {kCmdReadPlayback, "Read &playback file...", {}},
           {kCmdWritePlayback, "Write pla&yback file...", {}},
           {32839, "Write &Image file...", {}},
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
  return {0, "&Edit", {{57635, "Cu&t", {}}, {57634, "&Copy", {}}, Separator(), {32949, "&Word Wrap", {}}}};
}

MenuItem ModelMenu() {
  return {0,
          "&Model",
          {{0, "&Stock...", {{32875, "&Box...", {}}, {32876, "&Cylinder...", {}}, {32877, "S&LA solid...", {}}}},
           {0, "&Fixture...", {{32878, "&Box...", {}}, {32879, "&Cylinder...", {}}, {32880, "S&LA solid...", {}}}},
           {32861, "Design &part...", {}},
           Separator(),
           {32881, "&Translate...", {}},
           {32882, "&Rotate...", {}},
           {32884, "S&cale..", {}},
           {32883, "&Delete", {}},
           {0, "Set t&ype", {{32797, "&Stock", {}}, {32798, "&Fixture", {}}, {32799, "&Part", {}}}}}};
}

MenuItem ViewMenu() {
  return {0,
          "&View",
          {{32835, "&Orient", {}},
           {32834, "&Select", {}},
           {32848, "&Zoom", {}},
           {32814, "C&enter", {}},
           {32813, "&Fit", {}},
           {0,
            "Standard &views",
            {{32824, "&Front", {}},
             {32825, "&Back", {}},
             {32826, "&Left", {}},
             {32827, "&Right", {}},
             {32828, "&Top", {}},
             {32829, "B&ottom", {}},
             {32830, "Isometric - &1", {}},
             {32831, "Isometric - &2", {}},
             {32832, "Isometric - &3", {}},
             {32833, "Isometric - &4", {}}}},
           {32821, "&Reset", {}},
           Separator(),
           {32904, "Flip so&lid", {}},
           {32823, "S&hadow", {}},
           {32849, "Tr&anslucent", {}},
           {32817, "En&hance", {}},
           {32815, "Show a&xes", {}},
           {32902, "Show tool a&xes", {}},
           {32810, "Rotate so&lid", {}},
           {32843, "Move light sour&ce", {}},
           Separator(),
           {32894, "&New View", {}},
           {0, "&Machine Type", {{32900, "&Vertical ", {}}, {32901, "&Horizontal", {}}}},
           {32908, "Monoc&hrome", {}},
           Separator(),
           {32955, "View &Input File", {}},
           {kCmdViewErrorLog, "&View Error Log", {}},
           Separator(),
           {32948, "Set &Font...", {}},
           {32770, "Set &Printer Font...", {}},
           {32946, "&Mirror Display Font", {}}}};
}

MenuItem ToolMenu() {
  return {0,
          "&Tool",
          {{32816, "&Show", {}},
           {0,
            "&Color",
            {{32850, "&Yellow", {}},
             {32851, "&Orange", {}},
             {32852, "&Violet", {}},
             {32853, "&Green", {}},
             {32854, "G&ray", {}},
             {32855, "&Blue", {}},
             {32856, "&Cyan", {}},
             {32857, "&Magenta", {}},
             {32858, "&Tan", {}},
             {32859, "&Lime", {}}}},
           {32860, "Change color with &tool change", {}},
           {0, "&Display mode", {{32775, "&Wire frame", {}}, {32776, "&Solid", {}}, {32777, "&Continuous display", {}}}},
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
           {32787, "&CL range...", {}},
           {32789, "&Use all CL", {}},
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
          {{32836, "&Measure...", {}},
           {32819, "&Compare with design...", {}},
           {32822, "Remove c&hips", {}},
           {32911, "Remove &fixtures", {}},
           {32818, "&Section...", {}}}};
}

MenuItem OptionsMenu() {
  return {0,
          "&Options",
          {{32790, "&Multi-Axis", {}},
           {32791, "Write image at t&ool change", {}},
           {32792, "Write image at e&rror", {}},
           {32793, "&Enhance when writing image", {}},
           Separator(),
           {kCmdToolbars, "&Toolbars", {}},
           {kCmdResetToolbars, "Reset tool&bars", {}},
           {kCmdStatusBar, "&Status Bar", {}},
           {kCmdControlPanel, "&Control Panel", {}},
           Separator(),
           {32898, "System &defaults...", {}},
           {0, "&Units", {{32913, "&Inch", {}}, {32914, "&Metric", {}}}}}};
}

MenuItem MachineMenu() {
  return {0,
          "M&achine",
          {{32917, "&Load...", {}},
           {32918, "&Collision options...", {}},
           {32920, "&Jog panel...", {}},
           {32924, "&Load tools...", {}},
           {32925, "&Update setup", {}},
           {32930, "&Set origin...", {}},
           {0,
            "&Display mode",
            {{32921, "&Wireframe", {}}, {32922, "&Flat shaded", {}}, {32923, "&Smooth shaded", {}}}},
           {32919, "Error &report...", {}}}};
}

MenuItem WindowMenu() { return {0, "&Window", {{kCmdTileVertical, "Tile &Vertical", {}}}}; }

MenuItem HelpMenu() {
  return {0,
          "&Help",
          {{57666, "&Index", {}},
           {57668, "&Using Help", {}},
           {32916, "&Troubleshooting", {}},
           {32897, "&Memory status...", {}},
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
