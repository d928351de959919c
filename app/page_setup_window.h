// File > Page setup...: the dialog over the page setup's header, footer
// and their times. OK keeps the values for the rest of the run; Cancel
// changes nothing.
#pragma once

#include "app/page_setup.h"
#include "platform/dialog.h"

class PageSetupWindow : public PlatformDialog {
 public:
  explicit PageSetupWindow(NcPageSetupDlg& values);

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  NcPageSetupDlg& values_;
};

// Runs the dialog over the run's page setup.
void OnFilePageSetup();
