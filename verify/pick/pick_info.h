// What the user is told about a picked point of the stock: the motion that
// cut the picked cell's top face, and its tool.
#pragma once

#include <cstdint>
#include <string>

struct ClMotion;
struct ClTool;

struct NcPickInfo {
  std::string gotoText;  // the GOTO statement of the motion's end record
  std::string clIdText;
  std::string toolText;
};

// The texts for the picked cell of the marker window; single blanks when
// nothing was hit or the window shows a turned view.
NcPickInfo FormatPickInfo();
// The stock point and normal under the pick marker into the first pick
// point; false, with the marker cleared, when no exact surface is found.
bool PickStockPoint();
