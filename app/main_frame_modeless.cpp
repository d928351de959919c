// The main frame's modeless dialogs: opened, refreshed and closed for the
// views and for the dialogs themselves.
#include "app/dialogs/magnifier_dlg.h"
#include "app/dialogs/section_dlg.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "verify/run/accurate_zoom.h"
#include "verify/view/magnifier_lens.h"

namespace {

constexpr int kSectionDialog = 0;

}  // namespace

void NcMainFrame::ShowModelessDialog(int which) {
  if (which == kMagnifierDialog) {
    if (!magnifier_) magnifier_ = std::make_unique<MagnifierDlg>();
    if (!magnifier_->HasWindow() && magnifier_->Create(*this)) magnifier_->MoveToClientBottomLeft();
    return;
  }
  if (which != kSectionDialog) return;
  if (!sectionDialog_) sectionDialog_ = std::make_unique<SectionDlg>([this] { CloseModelessDialog(kSectionDialog); });
  if (sectionDialog_->HasWindow())
    sectionDialog_->Refresh();
  else
    sectionDialog_->Create(*this);
}

void NcMainFrame::CloseModelessDialog(int which) {
  if (which == kSectionDialog && sectionDialog_) sectionDialog_->DestroyWindow();
  if (which != kMagnifierDialog || !magnifier_) return;
  magnifier_->DestroyWindow();
  ncMagnifier.picture = nullptr;
  RestoreDisplayState();
  if (CurrentDocument() != nullptr) CurrentDocument()->UpdateAllVerifyViews();
}

bool NcMainFrame::IsModelessDialogOpen(int which) const {
  if (which == kMagnifierDialog) return magnifier_ && magnifier_->HasWindow();
  return which == kSectionDialog && sectionDialog_ && sectionDialog_->HasWindow();
}

void NcMainFrame::RefreshSectionDialog() {
  if (IsModelessDialogOpen(kSectionDialog)) sectionDialog_->Refresh();
}
