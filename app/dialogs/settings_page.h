// A page of the defaults sheets: it takes its values from the settings
// when it is made and on Reload; its sheet writes them back after OK.
#pragma once

#include "platform/property_sheet.h"

class SettingsPage : public PlatformPropertyPage {
 public:
  using PlatformPropertyPage::PlatformPropertyPage;
  // From the settings into the page, and onto the screen when it is open.
  void Reload() {
    Load();
    if (HasWindow()) UpdateData(false);
  }

 protected:
  virtual void Load() = 0;
};
