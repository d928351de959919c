// The window side of the dialog layer: the widgets that show a dialog's
// control records, and the top-level window of a dialog or property sheet.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"

using ControlNotify = std::function<void(int id, ControlEvent event)>;

// Builds widgets for the layout into body, in layout order (the tab
// order), and ties each record to its widget. A user's action updates the
// record first, then notify runs.
void BuildControlWidgets(const DialogTemplate& layout, std::vector<DialogControl>& records, QWidget& body,
                         ControlNotify notify);
// Puts a new, empty widget for added controls right after the anchor's
// widget in its layout; none when the anchor has no widget.
QWidget* MakeWidgetAfter(QWidget* anchor);
// Puts the focusable widgets inside holder right after the anchor in the
// tab order.
void FollowInTabOrder(QWidget& anchor, QWidget& holder);
// Shows a record's state on its widget; nobody is notified.
void ShowControlState(const DialogControl& record);
// Checks the radio, clears the others of its group and shows them all.
void CheckRadio(std::vector<DialogControl>& records, DialogControl& radio);
// Gives the control the focus; an edit's text is selected.
void FocusControl(const DialogControl& record);

// A dialog's or sheet's window. Escape and the close box ask the owner,
// which ends the dialog or keeps it open.
class DialogWindow : public QDialog {
 public:
  DialogWindow(QWidget* parent, std::function<void()> onCancel);
  void reject() override;

 private:
  std::function<void()> onCancel_;
};

// The window that new dialogs are owned by: the active window, else none.
QWidget* DialogParentWindow();
