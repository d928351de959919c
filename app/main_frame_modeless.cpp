// The main frame's modeless dialogs: opened, refreshed and closed for the
// views and for the dialogs themselves.
#include "app/dialogs/section_dlg.h"
#include "app/main_frame.h"

namespace {

constexpr int kSectionDialog = 0;

}  // namespace

void NcMainFrame::ShowModelessDialog(int which) {
  if (which != kSectionDialog) return;
  if (!sectionDialog_) sectionDialog_ = std::make_unique<SectionDlg>([this] { CloseModelessDialog(kSectionDialog); });
  if (sectionDialog_->HasWindow())
    sectionDialog_->Refresh();
  else
    sectionDialog_->Create(*this);
}

void NcMainFrame::CloseModelessDialog(int which) {
  if (which == kSectionDialog && sectionDialog_) sectionDialog_->DestroyWindow();
}

bool NcMainFrame::IsModelessDialogOpen(int which) const {
  return which == kSectionDialog && sectionDialog_ && sectionDialog_->HasWindow();
}

void NcMainFrame::RefreshSectionDialog() {
  if (IsModelessDialogOpen(kSectionDialog)) sectionDialog_->Refresh();
}
