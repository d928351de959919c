// Dialogs with controls addressed by id, modal or modeless.
//
// How to use the dialog layer:
//
//   class RangeDlg : public PlatformDialog {
//    public:
//     RangeDlg() : PlatformDialog({"Set CL ID range", {
//                                     Row({Label("Start CL-ID", 12), Edit(2403)}),
//                                     Row({Label("End CL-ID", 12), Edit(2407)}),
//                                     Row({Button(1045, "Entire")}),
//                                     OkCancelRow()}}) {
//       On(1045, ControlEvent::kClicked, [this] { SetItemText(2403, "First"); });
//     }
//     std::string first, last;
//
//    protected:
//     void DoDataExchange(DataExchange& dx) override {
//       dx.Text(2403, first);
//       dx.Text(2407, last);
//     }
//   };
//
//   RangeDlg dialog;
//   if (dialog.DoModal() == kDlgOk) Use(dialog.first, dialog.last);
//
// - Layouts: dialog_layout.h. Values: DoDataExchange with the DataExchange
//   of data_exchange.h, both ways; a failed check while saving shows its
//   message, puts the focus on the field and keeps the dialog open.
// - OnInitDialog (base: UpdateData(false)) fills the controls when the
//   window opens; OnOK (base: UpdateData(true), then EndDialog(kDlgOk)) runs
//   for the OK button and Enter; OnCancel for Cancel, Escape and the close
//   box. Handlers for other controls are added with On(id, event, ...).
// - Control access by id works on the dialog's own record of each control,
//   so it works alike on the screen and in tests; unknown ids are ignored.
// - Modeless tool windows: Create(frame) makes the window, which the frame
//   keeps track of and closes with itself; DestroyWindow closes it (the
//   base OnCancel of an open modeless dialog does so).
// - Property sheets (tabs, OK, Cancel, Apply): property_sheet.h.
// - Tests answer DoModal without a display through SetDialogHandler and a
//   DialogDriver that types, clicks and selects as a user would
//   (dialog_script.h); a DialogDriver over an open modeless dialog works
//   the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_layout.h"

class DataExchange;
class PlatformMdiFrame;
class PlatformPropertySheet;
class QWidget;
struct DialogControl;

// What the user did to a control.
enum class ControlEvent {
  kClicked,      // a button, check box or radio
  kChanged,      // an edit's text, as typed
  kSelChange,    // a list or combo box selection
  kDoubleClick,  // a list box row
  kKillFocus,    // the focus left an edit
  kScrolled,     // a scroll bar moved by a line or its thumb (LastScroll)
};

// How the user moved a scroll bar. The dialog sets the position it wants.
enum ScrollMove { kScrollLineLeft = 0, kScrollLineRight = 1, kScrollThumb = 5 };

class PlatformDialog {
 public:
  explicit PlatformDialog(DialogTemplate layout);
  virtual ~PlatformDialog();
  PlatformDialog(const PlatformDialog&) = delete;
  PlatformDialog& operator=(const PlatformDialog&) = delete;

  // Shows the dialog and returns once it ended: kDlgOk, kDlgCancel or the
  // value given to EndDialog.
  int DoModal();
  // Opens a modeless tool window over the frame; false when it is open
  // already.
  bool Create(PlatformMdiFrame& owner);
  // Puts an open modeless dialog in the bottom-left corner of its owner's
  // area of child frames, away from the views in the middle.
  void MoveToClientBottomLeft();
  // Whether the dialog is open: its controls exist.
  bool HasWindow() const;
  void DestroyWindow();
  // Ends a modal dialog with a result; closes a modeless one.
  void EndDialog(int result);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // Moves values between the members and the controls. Saving checks them:
  // false after a failed check, whose message was shown.
  bool UpdateData(bool save = true);

  // Controls by id.
  bool HasControl(int id) const;
  // Adds controls to the open dialog, hidden, right after the anchor
  // control in the tab order and on the screen. An id the dialog has
  // already then addresses the new control until it is removed. The key
  // that removes them, or 0, adding nothing, when the dialog is closed, the
  // anchor is missing or an id is 0.
  int AddControls(int anchorId, const std::vector<DialogItem>& items);
  // Removes the controls added under the key.
  void RemoveControls(int key);
  void SetItemText(int id, std::string_view text);
  std::string ItemText(int id) const;
  // Check boxes and radios: 0 off, 1 on. Checking a radio clears the
  // others of its group.
  void CheckButton(int id, int check);
  int IsButtonChecked(int id) const;
  void EnableItem(int id, bool enable = true);
  bool IsItemEnabled(int id) const;
  void ShowItem(int id, bool show = true);
  bool IsItemVisible(int id) const;
  void SetFocusTo(int id);
  int FocusedItem() const;

  // List and combo boxes. Indexes count from 0; -1 is no selection.
  int AddString(int id, std::string_view text);
  // Inserts at index (at the end for -1); the new row's index.
  int InsertString(int id, int index, std::string_view text);
  void DeleteString(int id, int index);
  void ResetContent(int id);
  int ItemCount(int id) const;
  std::string ItemString(int id, int index) const;
  void SetCurSel(int id, int index);
  int CurSel(int id) const;

  // Scroll bars, and the custom controls that keep a range and position.
  void SetScrollRange(int id, int low, int high);
  void SetScrollPos(int id, int position);
  int ScrollPos(int id) const;
  // The last move of a scroll bar (ScrollMove) and, for the thumb, the
  // position it was dragged to.
  int LastScrollMove(int id) const;
  int LastScrollThumb(int id) const;

  // Pictures: their size, and the pixels they show (0x00RRGGBB, rows from
  // the top, width by height; what lies beyond the picture is cut off).
  int PictureWidth(int id) const;
  int PictureHeight(int id) const;
  void SetPicturePixels(int id, int width, int height, std::vector<std::uint32_t> pixels);
  // What the picture shows, PictureWidth by PictureHeight; empty before any
  // pixels were given.
  std::vector<std::uint32_t> PicturePixels(int id) const;

 protected:
  // Fills the controls; true lets the layer put the focus on the first
  // control. The base loads the members (UpdateData(false)).
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange&) {}
  virtual void OnOK();
  virtual void OnCancel();
  // Runs after the user acted on a control, after the control shows it.
  void On(int id, ControlEvent event, std::function<void()> handler);

 private:
  friend class DataExchange;
  friend class DialogDriver;
  friend class PlatformPropertySheet;
  friend int RunScriptedDialog(PlatformDialog& dialog);

  // The user's action on a control, whose record already shows it.
  void Notify(int id, ControlEvent event);
  void OpenControls();
  void CloseControls();
  // Puts widgets for the open controls into body.
  void BuildWidgets(QWidget& body);
  void BuildWidgets(const DialogTemplate& layout, QWidget& body);
  const DialogTemplate& Layout() const;
  bool Ended() const;
  int Result() const;
  // The button that Enter presses, or 0.
  int DefaultButton() const;
  DialogControl* Find(int id);
  const DialogControl* Find(int id) const;
  // The ids of the radio group that firstId belongs to.
  std::vector<int> RadioGroup(int firstId) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
