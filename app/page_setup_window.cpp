/*
 * Runs the page setup dialog on a copy of the shared settings. The window keeps a reference to the
 * values it is given, so they must outlive it, and DoDataExchange ties each control to its field.
 */
#include "app/page_setup_window.h"

#include "platform/data_exchange.h"

namespace {

constexpr int kHeaderEdit = 4111;
constexpr int kFooterEdit = 4112;
constexpr int kHeaderFileTime = 4113;
constexpr int kHeaderSystemTime = 4116;
constexpr int kFooterFileTime = 4118;
constexpr int kFooterSystemTime = 4120;
constexpr int kTextWidth = 40;

DialogTemplate PageSetupTemplate() {
  return {"Page Setup",
          {Row({Label("&Header:", 8), Edit(kHeaderEdit, kTextWidth, kStyleStretch)}),
           Group("Header time", {Row({Radio(kHeaderFileTime, "File Time", kStyleGroupStart),
                                      Radio(kHeaderSystemTime, "System Time")})}),
           Row({Label("&Footer:", 8), Edit(kFooterEdit, kTextWidth, kStyleStretch)}),
           Group("Footer time", {Row({Radio(kFooterFileTime, "File Time", kStyleGroupStart),
                                      Radio(kFooterSystemTime, "System Time")})}),
           OkCancelRow()}};
}

}  // namespace

PageSetupWindow::PageSetupWindow(NcPageSetupDlg& values) : PlatformDialog(PageSetupTemplate()), values_(values) {}

void PageSetupWindow::DoDataExchange(DataExchange& dx) {
  dx.Text(kFooterEdit, values_.footer);
  dx.Text(kHeaderEdit, values_.header);
  // The first button of the pair stands for both; the field holds the position of the chosen one,
  // 0 for the file's time and 1 for the system's.
  dx.Radio(kFooterFileTime, values_.footerTime);
  dx.Radio(kHeaderFileTime, values_.headerTime);
}

void OnFilePageSetup() {
  // Cancel keeps the values the dialog started with.
  NcPageSetupDlg edited = PageSetup();
  PageSetupWindow dialog(edited);
  // The copies kept for saving are carried over unchanged, so a later SaveSettings still sees
  // which values differ.
  if (dialog.DoModal() == kDlgOk) PageSetup() = edited;
}
