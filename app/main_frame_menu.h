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
  kCmdReadWip = 32774,
  kCmdToolWireFrame = 32775,
  kCmdToolSolid = 32776,
  kCmdToolContinuous = 32777,
  kCmdWriteWip = 32785,
  kCmdClRange = 32787,
  kCmdUseAllCl = 32789,
  kCmdMeasure = 32836,
  kCmdMultiAxis = 32790,
  kCmdImageAtToolChange = 32791,
  kCmdImageAtError = 32792,
  kCmdEnhanceImage = 32793,
  kCmdSetTypeStock = 32797,
  kCmdSetTypeFixture = 32798,
  kCmdSetTypePart = 32799,
  kCmdToolColorYellow = 32850,  // to 32859: the ten tool colours
  kCmdToolColorLime = 32859,
  kCmdColorWithTool = 32860,
  kCmdDesignPart = 32861,
  kCmdReadPlayback = 32863,
  kCmdWritePlayback = 32874,
  kCmdStockBox = 32875,
  kCmdStockCylinder = 32876,
  kCmdStockStl = 32877,
  kCmdFixtureBox = 32878,
  kCmdFixtureCylinder = 32879,
  kCmdFixtureStl = 32880,
  kCmdTranslate = 32881,
  kCmdRotate = 32882,
  kCmdDeleteSolids = 32883,
  kCmdScale = 32884,
  kCmdColorCombo = 32893,
  kCmdNewView = 32894,
  kCmdSetupMode = 32780,
  kCmdSimulateMode = 32781,
  kCmdTurbo = 32862,
  kCmdStart = 32864,
  kCmdStop = 32873,
  kCmdTileVertical = 32895,
  kCmdMemoryStatus = 32897,
  kCmdVerticalMachine = 32900,
  kCmdHorizontalMachine = 32901,
  kCmdToggleMachineType = 32903,
  kCmdSaveJob = 32907,
  kCmdMonochrome = 32908,
  kCmdUnitsInch = 32913,
  kCmdUnitsMetric = 32914,
  kCmdResetToolbars = 32915,
  kCmdCameraBar = 32940,
  kCmdViewErrorLog = 32950,
  kCmdViewInputFile = 32955,
  kCmdToolbars = 59392,
  kCmdStatusBar = 59393,
  kCmdSimulationBar = 59398,
  kCmdSetupBar = 59399,
};

std::vector<MenuItem> MainFrameMenu();
// Popup menu 127, opened by a right click on a control bar.
std::vector<MenuItem> ControlBarPopupMenu();
