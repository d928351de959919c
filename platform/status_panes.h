// The panes of a frame's status bar, addressed by index (pane 0 is the
// message pane). Widths are in pixels; a stretching pane takes the room
// the others leave.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMainWindow;

struct StatusPane {
  int id;  // indicator id
  std::string text;  // initial text
};

class StatusPanes {
 public:
  StatusPanes();
  ~StatusPanes();

  // Makes the status bar of a frame window with its panes.
  void Create(QMainWindow& window, const std::vector<StatusPane>& panes);
  bool Exists() const;
  void Show(bool show);
  bool IsVisible() const;
  int PaneCount() const;

  // Sets a pane's text; with repaintNow the pane is painted before the call
  // returns. An index out of range does nothing.
  void SetPaneText(int index, std::string_view text, bool repaintNow);
  std::string PaneText(int index) const;
  // A pane's tool tip: the whole text of a message wider than its pane,
  // which shows it cut with an ellipsis.
  std::string PaneTip(int index) const;
  void SetPaneWidth(int index, int width, bool stretch);
  int PaneWidth(int index) const;
  bool PaneStretches(int index) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
