// The main frame's menus and the tool-bar popup menu.
#pragma once

#include <vector>

#include "platform/command_ui.h"

// Command ids of the frame and the application.
enum MainFrameCommand : int {
  kCmdFileOpen = 57601,
  kCmdPageSetup = 57605,
  kCmdAbout = 57664,
  kCmdExit = 57665,
  kCmdControlPanel = 32771,
  kCmdSetupMode = 32780,
  kCmdSimulateMode = 32781,
  kCmdTurbo = 32862,
  kCmdStart = 32864,
  kCmdStop = 32873,
  kCmdTileVertical = 32895,
  kCmdResetToolbars = 32915,
  kCmdCameraBar = 32940,
  kCmdToolbars = 59392,
  kCmdStatusBar = 59393,
  kCmdSimulationBar = 59398,
  kCmdSetupBar = 59399,
};

std::vector<MenuItem> MainFrameMenu();
// Popup menu 127, opened by a right click on a control bar.
std::vector<MenuItem> ControlBarPopupMenu();
