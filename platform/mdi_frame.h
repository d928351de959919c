// The main frame of a multiple-document program: one top-level window with
// a menu bar, commands routed by id through a command map, one-shot timers,
// a status bar and an area of document child frames. The system's main
// frame derives from it and overrides the message handlers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_ui.h"
#include "platform/owner_draw.h"
#include "platform/platform_message.h"

class PlatformDialog;
class QMainWindow;
class QMdiArea;
class StatusPanes;
class PlatformChildFrame;
class COldToolBar;

enum class ShowCommand { kHide = 0, kNormal = 1, kMinimized = 2, kMaximized = 3 };

// The size message's kinds.
enum class SizeKind { kRestored = 0, kMinimized = 1, kMaximized = 2 };

// Where a window is and how it shows, without the record's length field:
// flags (2: restore to maximised), show command, minimised and maximised
// positions, and the rectangle of the normal (restored) window.
struct WindowPlacement {
  unsigned flags = 0;
  unsigned showCmd = static_cast<unsigned>(ShowCommand::kNormal);
  int minX = -1;
  int minY = -1;
  int maxX = -1;
  int maxY = -1;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class PlatformMdiFrame {
 public:
  PlatformMdiFrame();
  virtual ~PlatformMdiFrame();
  PlatformMdiFrame(const PlatformMdiFrame&) = delete;
  PlatformMdiFrame& operator=(const PlatformMdiFrame&) = delete;

  // Makes the (hidden) window with its menu bar, then runs OnCreate; false
  // when OnCreate answers -1.
  bool CreateFrame(std::string_view title, const std::vector<MenuItem>& menu);
  virtual int OnCreate() { return 0; }

  // Message handlers.
  // A close request (the window's close box, File > Exit). The base
  // destroys the window, which ends the message loop.
  virtual void OnClose();
  virtual void OnSize(SizeKind kind, int cx, int cy);
  virtual void OnKeyDown(int keyCode);
  virtual void OnTimer(unsigned id);
  // Sees key and button messages first (through the application); true
  // consumes the message.
  virtual bool PreTranslateMessage(const PlatformMessage& message);
  // Files dropped on the frame once it accepts them; the base does nothing.
  virtual void OnDropFiles(const std::vector<std::string>& paths);
  void DragAcceptFiles(bool accept);

  void SendCloseRequest();
  void DestroyWindow();
  bool IsWindow() const;

  void ShowWindow(ShowCommand command);
  bool IsVisible() const;
  bool IsIconic() const;
  bool IsZoomed() const;
  // Restores a minimised window, raises it and gives it the focus.
  void BringToTop();
  void SetTitle(std::string_view title);
  std::string Title() const;
  int WindowWidth() const;
  int WindowHeight() const;
  // The area of the child frames.
  int ClientWidth() const;
  int ClientHeight() const;
  void Resize(int width, int height);
  WindowPlacement GetWindowPlacement() const;
  void SetWindowPlacement(const WindowPlacement& placement);

  // Commands.
  CommandMap& Commands();
  // Runs a command's handler as a menu choice would, the active view's
  // first; false when none.
  bool ExecuteCommand(int id);
  // The update of one command as its menu entry would get it.
  CommandUi UpdateCommand(int id);
  // Runs the update handlers of every command in the menus.
  void UpdateCommandUi();
  CommandState GetCommandState(int id) const;
  std::string MenuItemText(int id) const;
  void SetMenuItemText(int id, std::string_view text);

  // One-shot timers: OnTimer(id) once after the interval unless killed.
  void SetOneShotTimer(unsigned id, int milliseconds);
  void KillTimer(unsigned id);

  StatusPanes& StatusBar();

  // Control bars (tool bars) by id. A new bar is docked at the top; a
  // combo box on a bar runs the command of its own id when the user
  // changes its selection.
  bool CreateControlBar(int id, std::string_view title);
  void AddBarComboBox(int barId, int comboId, int width);
  void SetComboItems(int comboId, const std::vector<std::string>& items);
  // Selects an item without running the combo box's command; -1 clears
  // the selection.
  void SelectComboItem(int comboId, int index);
  int ComboSelection(int comboId) const;
  int ComboCount(int comboId) const;
  // Owner-drawn combo box items: no text, a 32-bit value each, drawn by
  // the handler at a fixed height.
  void SetComboOwnerDraw(int comboId, int itemHeight, DrawItemHandler draw);
  void SetComboItemData(int comboId, const std::vector<std::uint32_t>& data);
  std::uint32_t ComboItemData(int comboId, int index) const;
  void SetComboFont(int comboId, bool bold, int pixelHeight);
  bool HasControlBar(int id) const;
  // The tool bar of an id, or null.
  COldToolBar* ToolBar(int id) const;
  // Where the bars are, as one text.
  std::string BarStateText() const;
  void ShowControlBar(int id, bool show);
  bool IsControlBarVisible(int id) const;
  // Docks a bar at the top, on a row of its own below the bars there.
  void DockControlBarOnNewRow(int id);
  // Floats a bar with its top-left corner at a screen point.
  void FloatControlBar(int id, int x, int y);
  // Whether a message's target window belongs to a control bar or the
  // status bar (a combo box on a bar does not count).
  bool IsControlBarTarget(const PlatformMessage& message) const;
  // A popup menu at a point of a message's target window; its commands
  // run through the command map.
  void TrackPopupMenu(const std::vector<MenuItem>& items, const PlatformMessage& at);

  // Child frames.
  void TileVertically();
  std::vector<PlatformChildFrame*> ChildFrames() const;
  PlatformChildFrame* ActiveChildFrame() const;
  // Dispatches the messages already posted to the frame's windows.
  void DrainWindowMessages();

  // The modeless dialogs open over the frame, in the order they opened.
  // Destroying the frame closes them.
  std::vector<PlatformDialog*> ModelessDialogs() const;

  QMainWindow& Window() const;
  QMdiArea& MdiArea() const;

 private:
  friend class PlatformDialog;
  void TrackModeless(PlatformDialog& dialog, bool open);
  void CloseModelessDialogs();
  CommandMap* ActiveViewCommands() const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
