// Options > System defaults...: the File, Graphics and Misc pages with OK,
// Cancel and Reset, which puts every setting back to its built-in default
// after asking.
#pragma once

#include "app/dialogs/system_defaults_pages.h"
#include "platform/property_sheet.h"

class SystemDefaultsSheet : public PlatformPropertySheet {
 public:
  SystemDefaultsSheet();
  // After OK: the File, Graphics and Misc pages, in this order.
  void Save() const;
  bool Is24BitSelected() const { return graphics_.Is24BitSelected(); }

 protected:
  void OnInitSheet() override;
  // The third button is Reset here.
  void OnApplyNow() override;

 private:
  fileDefaultsDlg file_;
  GraphicsDefDlg graphics_;
  MiscDefDlg misc_;
};
