// The main frame's three tool bars: the Setup bar with the file, view and
// tool-display buttons and the tool-colour combo box, the Simulation bar
// with the mode, run, solid-display and inspection buttons and the "Go to"
// combo box, and the Camera bar, a floating three-by-three palette of the
// standard views. The Setup and Simulation bars dock on any side and drop
// their combo box when they stand at a side; the Camera bar only floats.
#pragma once

class PlatformMdiFrame;

inline constexpr int kMachineTypeCommand = 32903;

class SetupBar {
 public:
  bool Create(PlatformMdiFrame& frame, bool toolTips);
  // The ten tool colours: the engine's colours 1 to 4, grey, then 6 to 10;
  // the first is selected.
  void FillColorCombo();
  // The machine-type button shows the vertical machine for type 1 and the
  // horizontal one otherwise.
  void ShowMachineType(int type);

 private:
  PlatformMdiFrame* frame_ = nullptr;
};

class SimulateBar {
 public:
  bool Create(PlatformMdiFrame& frame, bool toolTips);
};

class CameraBar {
 public:
  bool Create(PlatformMdiFrame& frame);
  // Rows of n buttons.
  void SetColumns(int n);
  int Columns() const { return columns_; }
  // Repaints button n (0 to 8).
  void InvalidateButton(int n);

 private:
  PlatformMdiFrame* frame_ = nullptr;
  int columns_ = 2;
};
