// A tool bar of command buttons drawn from one bar bitmap of the
// resources. Its buttons can be pressed, checked, shown indeterminate or
// disabled, as each command's update handler decides; a click runs the
// command through the frame. Tool tips and status-bar prompts come from
// the string table text of each command ("prompt\ntip"). A bar keeps two
// button layouts, one for lying along the top or bottom and one for
// standing at a side, and shows its controls (combo boxes) only in the
// first; a bar with columns lays its buttons out as a grid palette.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_ui.h"

class PlatformMdiFrame;
class QToolBar;
class QWidget;

// One entry of a layout: a button (id, with the next image of the bitmap)
// or a gap (id 0): of the default width when width is 0; a gap with a
// control shows the bar's control of that id, width pixels wide.
struct BarEntry {
  int id = 0;
  int width = 0;
  int control = 0;
};

// A button's state as the user sees it.
struct BarButtonState {
  bool present = false;  // in the layout shown now
  bool enabled = false;
  bool checked = false;
  bool indeterminate = false;
  int image = -1;
  std::string tip;
  std::string prompt;
};

class COldToolBar {
 public:
  COldToolBar(PlatformMdiFrame& frame, QToolBar& bar, int id);
  ~COldToolBar();
  COldToolBar(const COldToolBar&) = delete;
  COldToolBar& operator=(const COldToolBar&) = delete;

  int Id() const { return id_; }
  // The button images from a bar bitmap of the resources; false when the
  // resources have none of that id.
  bool LoadBitmap(int resourceId);
  // The buttons of the two layouts; each button id takes the next image
  // of the bitmap, counted over the horizontal layout's buttons.
  void SetButtons(std::vector<BarEntry> horizontal, std::vector<BarEntry> vertical);
  // A control (a combo box) that the layouts' gaps may show; it is shown
  // at the bar's end until the next layout.
  void AddControl(int id, QWidget* control);
  // A button's image by its index in the bitmap.
  void SetButtonImage(int command, int image);
  // Buttons and their images in pixels.
  void SetSizes(int buttonWidth, int buttonHeight, int imageWidth, int imageHeight);
  // Rows of n buttons (a palette); 0 keeps one row or column.
  void SetColumns(int n);
  int Columns() const;
  // Tool tips and status prompts on or off.
  void SetToolTips(bool on);
  // Whether the bar may dock at the frame's sides, or only float.
  void SetDockable(bool dockable);
  // The layout standing at a side is shown.
  bool IsVertical() const;
  // Repaints one button.
  void InvalidateButton(int command);

  QToolBar& Widget() const;

  // Runs before each update of the buttons (a bar whose images follow
  // the program's state sets them there).
  void SetUpdateHook(std::function<void()> hook);
  // Runs every button's update through the frame's command routing.
  void Update(const std::function<CommandUi(int)>& update);
  BarButtonState ButtonState(int command) const;
  // Clicks a button as the user would: nothing when it is disabled or not
  // shown.
  void Click(int command);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int id_;
};
