/*
 * Joins the three pages into one sheet and uses the Apply button as Reset. OK leads to Save,
 * whereas Reset stores the defaults at once and reloads the pages.
 */
#include "app/dialogs/system_defaults_sheet.h"

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "resources/string_table.h"
#include "settings/settings_store.h"

SystemDefaultsSheet::SystemDefaultsSheet()
    : PlatformPropertySheet(std::string(LookupString(IDS_SYSTEM_DEFAULTS_CAPTION))) {
  AddPage(file_);
  AddPage(graphics_);
  AddPage(misc_);
}

void SystemDefaultsSheet::OnInitSheet() {
  SetButtonText(kDlgOk, LookupString(IDS_OK));
  SetButtonText(kDlgCancel, LookupString(IDS_CANCEL));
  SetButtonText(kDlgApplyNow, LookupString(IDS_RESET));
  EnableButton(kDlgApplyNow, true);
}

void SystemDefaultsSheet::OnApplyNow() {
  if (ShowMessageBox(LookupString(IDS_RESET_SYSTEM_DEFAULTS), GetAppTitle(), kMbOkCancel | kMbIconQuestion) != kIdOk)
    return;
  SetDefaultSettings();
  // The copy is taken after SetDefaultSettings, so SetStoreDefaults works on a record that already
  // holds whatever that call changed in ncEngine.settings.
  SystemDefaults settings = ncEngine.settings;
  SetStoreDefaults(settings);
  NcStoreSettings(settings);
  // Every page opened so far shows the defaults, so that OK cannot bring
  // back the values they held before.
  file_.Reload();
  graphics_.Reload();
  misc_.Reload();
}

void SystemDefaultsSheet::Save() const {
  file_.Save();
  graphics_.Save();
  misc_.Save();
}
