// "Set Machine Zero Position": asks for the point that becomes the
// machine's new zero.
#pragma once

#include "platform/dialog.h"

class Vector3;

class MachineZeroDlg : public PlatformDialog {
 public:
  MachineZeroDlg();

  static constexpr int kX = 408;
  static constexpr int kY = 409;
  static constexpr int kZ = 410;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

 protected:
  void DoDataExchange(DataExchange& dx) override;
};

// Runs the dialog: true on OK with the point typed, which the caller hands
// to Machine::SetZero; false on Cancel.
bool RunMachineZeroDlg(Vector3& point);
