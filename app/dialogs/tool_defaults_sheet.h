// Tool > Defaults...: the sheet of the default turning inserts and of the
// default milling cutter with its limits.
#pragma once

#include <array>
#include <string>

#include "app/dialogs/settings_page.h"
#include "platform/property_sheet.h"

class DefTurnDlg : public SettingsPage {
 public:
  DefTurnDlg();
  // Every field goes to its setting (the exchange let only numbers pass).
  void Save() const;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void Load() override;

 private:
  std::array<std::string, 14> texts_;
};

class DefMillDlg : public SettingsPage {
 public:
  DefMillDlg();
  // The height is kept between the minimum and maximum length and the
  // diameter at least the minimum diameter; then all values are written.
  void Save() const;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void Load() override;

 private:
  std::array<float, 14> values_{};
};

class DefToolPropSheet : public PlatformPropertySheet {
 public:
  DefToolPropSheet();
  void Save() const;
  DefTurnDlg& TurnPage() { return turn_; }
  DefMillDlg& MillPage() { return mill_; }

 protected:
  void OnInitSheet() override;

 private:
  DefTurnDlg turn_;
  DefMillDlg mill_;
};
