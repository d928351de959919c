// The pages of Options > System defaults...: File (directories, session
// file, extension lists, run-time reading), Graphics (colour mode, machine
// type, tolerances) and Misc (pick and display sizes, beep, multi-axis).
// Save writes the values that meet the page's conditions and leaves the
// other settings as they were.
#pragma once

#include <string>

#include "app/dialogs/settings_page.h"

class fileDefaultsDlg : public SettingsPage {
 public:
  fileDefaultsDlg();
  // Texts only when not empty, extension lists in lower case without
  // blanks; then the open-file filters are made again.
  void Save() const;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void Load() override;

 private:
  void Browse(int field);
  int startDirectory_ = 0;  // 0 the last open directory, 1 the directory given
  std::string directory_;
  std::string logFile_;
  std::string gantroveDir_;
  std::string pelmoraDir_;
  std::string aptExtensions_;
  std::string gcodeExtensions_;
  int runTimeRead_ = 0;
};

class GraphicsDefDlg : public SettingsPage {
 public:
  GraphicsDefDlg();
  void Save() const;
  // The 24-bit colour mode is chosen.
  bool Is24BitSelected() const { return colorMode_ == 1; }

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void Load() override;

 private:
  int colorMode_ = 0;
  int machineType_ = 0;
  int optimizeSmallMoves_ = 0;
  std::string circularTolerance_;
  std::string formTolerance_;
  std::string turnTolerance_;
  std::string gamma_;
  std::string comparisonTolerance_;
  std::string turningSides_;
};

class MiscDefDlg : public SettingsPage {
 public:
  MiscDefDlg();
  void Save() const;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void Load() override;

 private:
  unsigned selectRadius_ = 0;
  unsigned markerRadius_ = 0;
  float originAxesLength_ = 0;
  unsigned cornerAxesLength_ = 0;
  unsigned windowRotateSize_ = 0;
  float bboxOffset_ = 0;
  float fitFraction_ = 0;
  float cutterThickness_ = 0;
  float holderThickness_ = 0;
  int beep_ = 0;
  int multiAxis_ = 0;
};
