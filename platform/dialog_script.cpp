/*
 * Runs modal dialogs and sheets without a window and lets the installed handler act in the user's
 * place. A run opens the controls, initialises, hands a DialogDriver to the handler, cancels what
 * is still open, closes and returns the result. The driver points to either a dialog or a sheet;
 * its actions on controls first check that the control can be reached, then change the record
 * where needed and notify the dialog last.
 */
#include "platform/dialog_script.h"

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/property_sheet.h"

namespace {

DialogHandler installedHandler;

// Characters of a UTF-8 text: every byte that does not continue one.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // In UTF-8 a continuation byte has the bits 10xxxxxx, so the two bytes C3 A9 of one accented
  // letter count as 1.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

void SetDialogHandler(DialogHandler handler) { installedHandler = std::move(handler); }

bool DialogHandlerInstalled() { return static_cast<bool>(installedHandler); }

int RunScriptedDialog(PlatformDialog& dialog) {
  // A copy, so that a handler which installs another one while it runs does not destroy itself.
  const DialogHandler handler = installedHandler;
  dialog.OpenControls();
  dialog.OnInitDialog();
  // OnInitDialog may already have ended the dialog; then the handler is not called.
  if (!dialog.Ended()) {
    DialogDriver driver(dialog);
    handler(driver);
  }
  if (!dialog.Ended()) dialog.OnCancel();
  // An overridden OnCancel may leave the dialog open; this ends it all the same.
  if (!dialog.Ended()) dialog.EndDialog(kDlgCancel);
  dialog.CloseControls();
  return dialog.Result();
}

int RunScriptedSheet(PlatformPropertySheet& sheet) {
  const DialogHandler handler = installedHandler;
  sheet.Open();
  sheet.OnInitSheet();
  if (!sheet.Ended()) {
    DialogDriver driver(sheet);
    handler(driver);
  }
  if (!sheet.Ended()) sheet.OnCancel();
  if (!sheet.Ended()) sheet.EndDialog(kDlgCancel);
  sheet.Close();
  return sheet.Result();
}

DialogDriver::DialogDriver(PlatformDialog& dialog) : dialog_(&dialog) {}
DialogDriver::DialogDriver(PlatformPropertySheet& sheet) : sheet_(&sheet) {}

std::string DialogDriver::Caption() const { return sheet_ != nullptr ? sheet_->Caption() : dialog_->Caption(); }

PlatformDialog& DialogDriver::Current() const {
  if (sheet_ == nullptr) return *dialog_;
  // Without an active page the first one stands in.
  return sheet_->Page(sheet_->ActiveIndex() < 0 ? 0 : sheet_->ActiveIndex());
}

bool DialogDriver::IsSheetButton(int id) const {
  return sheet_ != nullptr && (id == kDlgOk || id == kDlgCancel || id == kDlgApplyNow);
}

bool DialogDriver::Reachable(int id) const {
  // On a sheet the ids of OK, Cancel and Apply mean the sheet's own buttons, even if the page has
  // a control with the same id.
  if (IsSheetButton(id)) return sheet_->IsButtonVisible(id) && sheet_->IsButtonEnabled(id);
  const PlatformDialog& dialog = Current();
  return dialog.HasWindow() && dialog.HasControl(id) && dialog.IsItemVisible(id) && dialog.IsItemEnabled(id);
}

std::string DialogDriver::Text(int id) const {
  return IsSheetButton(id) ? sheet_->ButtonText(id) : Current().ItemText(id);
}

int DialogDriver::Check(int id) const { return Current().IsButtonChecked(id); }

bool DialogDriver::Enabled(int id) const {
  return IsSheetButton(id) ? sheet_->IsButtonEnabled(id) : Current().IsItemEnabled(id);
}

bool DialogDriver::Visible(int id) const {
  return IsSheetButton(id) ? sheet_->IsButtonVisible(id) : Current().IsItemVisible(id);
}

std::vector<std::string> DialogDriver::Items(int id) const {
  std::vector<std::string> items;
  const PlatformDialog& dialog = Current();
  for (int i = 0; i < dialog.ItemCount(id); ++i) items.push_back(dialog.ItemString(id, i));
  return items;
}

int DialogDriver::Selection(int id) const { return Current().CurSel(id); }

bool DialogDriver::Type(int id, std::string_view text) {
  if (!Reachable(id)) return false;
  PlatformDialog& dialog = Current();
  const DialogControl* control = dialog.Find(id);
  if (control->kind != ControlKind::kEdit || (control->style & kStyleReadOnly) != 0) return false;
  if (control->maxChars > 0 && CharacterCount(text) > static_cast<std::size_t>(control->maxChars)) return false;
  // The record changes before the notice, so a handler that reads the text sees the new one.
  dialog.SetItemText(id, text);
  dialog.Notify(id, ControlEvent::kChanged);
  return true;
}

bool DialogDriver::Leave(int id) {
  if (!Reachable(id)) return false;
  Current().Notify(id, ControlEvent::kKillFocus);
  return true;
}

bool DialogDriver::Click(int id) {
  if (!Reachable(id)) return false;
  if (IsSheetButton(id)) {
    sheet_->PressButton(id);
    return true;
  }
  PlatformDialog& dialog = Current();
  const ControlKind kind = dialog.Find(id)->kind;
  if (kind == ControlKind::kCheckBox) dialog.CheckButton(id, dialog.IsButtonChecked(id) != 0 ? 0 : 1);
  if (kind == ControlKind::kRadio) dialog.CheckButton(id, 1);
  // Checked after the two changes above, which do nothing for other kinds, so a refused click
  // changes nothing.
  if (kind != ControlKind::kButton && kind != ControlKind::kCheckBox && kind != ControlKind::kRadio) return false;
  dialog.Notify(id, ControlEvent::kClicked);
  return true;
}

bool DialogDriver::Select(int id, int index) {
  if (!Reachable(id)) return false;
  PlatformDialog& dialog = Current();
  const ControlKind kind = dialog.Find(id)->kind;
  if ((kind != ControlKind::kComboBox && kind != ControlKind::kListBox) || index < 0 || index >= dialog.ItemCount(id))
    return false;
  dialog.SetCurSel(id, index);
  dialog.Notify(id, ControlEvent::kSelChange);
  return true;
}

bool DialogDriver::Scroll(int id, int move, int thumb) {
  if (!Reachable(id)) return false;
  DialogControl* control = Current().Find(id);
  if (control->kind != ControlKind::kScrollBar && control->kind != ControlKind::kCustom) return false;
  // Only the move is recorded; the position stays as it is until the dialog's handler sets it.
  control->lastMove = move;
  control->lastThumb = thumb;
  Current().Notify(id, ControlEvent::kScrolled);
  return true;
}

bool DialogDriver::DoubleClick(int id, int index) {
  // Selects first, so the dialog gets kSelChange and then kDoubleClick, even when the row was
  // selected before.
  if (!Select(id, index)) return false;
  Current().Notify(id, ControlEvent::kDoubleClick);
  return true;
}

void DialogDriver::PressEnter() {
  if (sheet_ != nullptr) {
    // Goes through Click, so a hidden or disabled OK button ignores Enter.
    Click(kDlgOk);
    return;
  }
  if (const int id = dialog_->DefaultButton(); id != 0) Click(id);
}

// Calls OnCancel directly, so Escape works even without a reachable Cancel button.
void DialogDriver::PressEscape() {
  if (sheet_ != nullptr)
    sheet_->OnCancel();
  else
    dialog_->OnCancel();
}

int DialogDriver::PageCount() const { return sheet_ != nullptr ? sheet_->PageCount() : 0; }

int DialogDriver::ActivePage() const { return sheet_ != nullptr ? sheet_->ActiveIndex() : -1; }

std::string DialogDriver::PageCaption(int index) const {
  return sheet_ != nullptr && index >= 0 && index < sheet_->PageCount() ? sheet_->Page(index).Caption() : std::string();
}

bool DialogDriver::SelectPage(int index) { return sheet_ != nullptr && sheet_->SetActivePage(index); }

bool DialogDriver::Ended() const { return sheet_ != nullptr ? sheet_->Ended() : dialog_->Ended(); }

int DialogDriver::Result() const { return sheet_ != nullptr ? sheet_->Result() : dialog_->Result(); }
