// Answering dialogs without a display. While a handler is installed, every
// modal dialog and property sheet opens without a window: it initialises
// as on the screen, then the handler plays the user's part through a
// DialogDriver. A dialog the handler leaves open is cancelled as Escape
// would. Dialogs opened from inside a handler's dialog reach the handler
// too.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PlatformDialog;
class PlatformPropertySheet;
class DialogDriver;

using DialogHandler = std::function<void(DialogDriver&)>;

// Installs a handler in place of the dialogs' windows; an empty one
// restores them.
void SetDialogHandler(DialogHandler handler);
bool DialogHandlerInstalled();

// Acts on an open dialog or sheet as a user would, through what its
// controls show. Every action is refused (false) where a user could not do
// it: on a missing, hidden or disabled control, or typing into a read-only
// edit.
class DialogDriver {
 public:
  explicit DialogDriver(PlatformDialog& dialog);
  explicit DialogDriver(PlatformPropertySheet& sheet);

  std::string Caption() const;
  bool IsSheet() const { return sheet_ != nullptr; }
  // The dialog whose controls are addressed: the dialog, or the sheet's
  // active page.
  PlatformDialog& Current() const;

  std::string Text(int id) const;  // a sheet's buttons: their labels
  int Check(int id) const;
  bool Enabled(int id) const;
  bool Visible(int id) const;
  std::vector<std::string> Items(int id) const;
  int Selection(int id) const;

  // Replaces an edit's text as if typed; refused when longer than the
  // edit takes.
  bool Type(int id, std::string_view text);
  // Moves the focus out of an edit.
  bool Leave(int id);
  // A button, check box (toggles) or radio; on a sheet also its OK,
  // Cancel and Apply buttons.
  bool Click(int id);
  bool Select(int id, int index);
  // Moves a scroll bar by a line (kScrollLineLeft, kScrollLineRight) or
  // drags its thumb to a position (kScrollThumb); sets a custom control to
  // a position (kScrollThumb).
  bool Scroll(int id, int move, int thumb = 0);
  bool DoubleClick(int id, int index);
  // Enter presses the default button, Escape cancels.
  void PressEnter();
  void PressEscape();

  int PageCount() const;
  int ActivePage() const;
  std::string PageCaption(int index) const;
  // Clicks a tab; false when the active page refuses to be left.
  bool SelectPage(int index);

  bool Ended() const;
  int Result() const;

 private:
  bool IsSheetButton(int id) const;
  // The control as a user may reach it, or none.
  bool Reachable(int id) const;

  PlatformDialog* dialog_ = nullptr;
  PlatformPropertySheet* sheet_ = nullptr;
};

// Runs a modal dialog or sheet under the installed handler.
int RunScriptedDialog(PlatformDialog& dialog);
int RunScriptedSheet(PlatformPropertySheet& sheet);
