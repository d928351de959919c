// Property sheets: pages of controls under tabs, with OK, Cancel and Apply.
//
//   class OffsetsPage : public PlatformPropertyPage {
//    public:
//     OffsetsPage() : PlatformPropertyPage({"D Codes", {...}}) {}
//    protected:
//     bool OnInitDialog() override;  // runs when the page is first shown
//   };
//   PlatformPropertySheet sheet("NC Job Data");
//   sheet.AddPage(offsetsPage);
//   if (sheet.DoModal() == kDlgOk) ...
//
// A page opens the first time it becomes active; pages never shown stay
// closed (HasWindow false). Leaving a page, OK and Apply first ask the
// active page (OnKillActive, base: UpdateData(true)), whose refusal keeps
// it in front. The page objects outlive the sheet's run, with their values.
//
// A sheet can also stay open beside the frame as a modeless tool window
// without OK, Cancel and Apply (Create); it is hidden and shown again, and
// its close box and Escape run OnCancel, which closes it unless a sheet
// does otherwise.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

class DialogWindow;
class QWidget;

class PlatformMdiFrame;
class PlatformPropertySheet;

class PlatformPropertyPage : public PlatformDialog {
 public:
  using PlatformDialog::PlatformDialog;

  // The sheet that shows the page, while it is open.
  PlatformPropertySheet* Sheet() const { return sheet_; }
  // Enables the sheet's Apply button (or disables it again).
  void SetModified(bool changed = true);

  // The page comes in front; false refuses (the page is shown anyway).
  virtual bool OnSetActive() { return true; }
  // The page is left; false keeps it in front.
  virtual bool OnKillActive() { return UpdateData(true); }
  // OK for every open page, after the active page was left.
  void OnOK() override {}
  // Apply for every open page; the base runs OnOK.
  virtual bool OnApply() {
    OnOK();
    return true;
  }
  void OnCancel() override {}

 private:
  friend class PlatformPropertySheet;
  PlatformPropertySheet* sheet_ = nullptr;
};

class PlatformPropertySheet {
 public:
  explicit PlatformPropertySheet(std::string caption);
  virtual ~PlatformPropertySheet();
  PlatformPropertySheet(const PlatformPropertySheet&) = delete;
  PlatformPropertySheet& operator=(const PlatformPropertySheet&) = delete;

  // Adds a page as the next tab; the caller keeps the page alive.
  void AddPage(PlatformPropertyPage& page);
  int PageCount() const;
  PlatformPropertyPage& Page(int index) const;

  // kDlgOk or kDlgCancel once the sheet is closed.
  int DoModal();
  // Opens the sheet as a modeless tool window over the frame; false when
  // it is open already.
  bool Create(PlatformMdiFrame& owner);
  // Closes a modeless sheet's window.
  void DestroyWindow();
  // Hides a modeless sheet's window, or shows it again; it stays open.
  void ShowWindow(bool show);
  bool IsWindowVisible() const;
  bool HasWindow() const;
  void EndDialog(int result);
  std::string Caption() const;

  // Brings a page in front; false when the active page refuses to go.
  bool SetActivePage(int index);
  int ActiveIndex() const;

  // The buttons kDlgOk, kDlgCancel and kDlgApplyNow (disabled until a
  // page is modified).
  void SetButtonText(int id, std::string_view text);
  std::string ButtonText(int id) const;
  void EnableButton(int id, bool enable = true);
  bool IsButtonEnabled(int id) const;
  void ShowButton(int id, bool show = true);
  bool IsButtonVisible(int id) const;

 protected:
  // After the sheet opened with its first page.
  virtual void OnInitSheet() {}
  // OK: the active page is left, every open page gets OnOK, the sheet ends.
  virtual void OnOK();
  virtual void OnCancel();
  // Apply: the active page is left, every open page gets OnApply, and the
  // Apply button is disabled again.
  virtual void OnApplyNow();

 private:
  friend class DialogDriver;
  friend int RunScriptedSheet(PlatformPropertySheet& sheet);

  void Open();
  void Close();
  // The sheet's window with its tabs, and its buttons when it is modal.
  DialogWindow* MakeWindow(QWidget* parent, bool buttons);
  bool Ended() const;
  int Result() const;
  // A press of one of the sheet's own buttons.
  void PressButton(int id);
  bool ActivatePage(int index);
  // Gives every page the room of the largest page opened so far.
  void GrowToFitPages();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
