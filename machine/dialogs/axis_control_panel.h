// The "Axis control panel": a modeless window that jogs the axes of the
// loaded machine one at a time. Each axis has a row: BEGIN sends it to its
// minimum travel, END to its maximum, GO one step towards the row's
// position; the knob sets the current axis anywhere in its travel; the
// info group shows the current axis's type and travel; Reset and Reset all
// send axes home. Entries beyond what the axis allows are corrected in
// place with a beep, and so is a press that moves nothing. Closing the
// panel sends every axis home.
//
// The Machine > Jog panel command opens it with OpenAxisControlPanel; the
// panel is reached through AxisControlPanelShown while it is open.
#pragma once

#include <functional>
#include <memory>

#include "machine/axis_jog.h"
#include "platform/dialog.h"

class MachineSetup;

class AxisControlPanel : public PlatformDialog {
 public:
  // The setup's machine, of which the panel serves the first kMaxRows axes;
  // redraw runs after each move to show the machine where it now is.
  AxisControlPanel(MachineSetup& setup, std::function<void()> redraw);
  ~AxisControlPanel() override;

  static constexpr int kMaxRows = 9;
  // The first row's controls; row i (from 1) has 9999 + i for its name,
  // then 10009 + i BEGIN, 10019 + i GO, 10029 + i END, 10039 + i the
  // position and 10049 + i the step.
  static constexpr int kName = 6000;
  static constexpr int kBegin = 6002;
  static constexpr int kGo = 6003;
  static constexpr int kEnd = 6004;
  static constexpr int kPosition = 6005;
  static constexpr int kStep = 6006;
  static constexpr int kInfoGroup = 6008;
  static constexpr int kMaxTravel = 6010;
  static constexpr int kMinTravel = 6011;
  static constexpr int kAxisType = 6012;
  static constexpr int kKnob = 6016;
  static constexpr int kReset = 6017;
  static constexpr int kResetAll = 6018;
  static constexpr int kClose = 1;
  // The id of a row's control: kName, kBegin, kGo, kEnd, kPosition or kStep
  // for row 0.
  static int RowControl(int firstRowId, int row);

  int RowCount() const;
  // Every axis home, the jog's driver gone, then the window; as the Close
  // button, Escape and the close box do.
  void Close();
  // Runs once the panel has closed itself.
  void SetClosedHandler(std::function<void()> closed) { closed_ = std::move(closed); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // A row's button, or Reset: the row becomes current and its axis moves.
  void ApplyAction(int row, JogAction action);
  void ResetAll();
  void OnKnobReleased();
  // The row's edits read back: a value the axis does not allow is
  // corrected in place with a beep, a text that is no number is put back.
  void ReadRow(int row);
  void SelectAxis(int row);
  void ShowRow(int row);
  void ShowInfo();
  void SyncKnob();
  void Redraw();
  // A beep for anything but JogBeep::kNone; true when there was one.
  static bool Sound(JogBeep beep);

  MachineSetup& setup_;
  std::function<void()> redraw_;
  std::function<void()> closed_;
  std::unique_ptr<AxisJog> jog_;
  int current_ = 0;
};

// Opens the panel over the frame for the setup's machine; redraw runs
// after each move. False when the setup has no machine or a panel is open.
bool OpenAxisControlPanel(PlatformMdiFrame& frame, MachineSetup& setup, std::function<void()> redraw);
// The open panel, or null.
AxisControlPanel* AxisControlPanelShown();
// Closes the open panel as its Close button does, every axis going home.
// Call it before the machine it jogs is freed.
void CloseAxisControlPanel();
