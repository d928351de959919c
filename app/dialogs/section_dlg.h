// "Section": the modeless dialog that moves a section plane through the
// part. The plane starts at the picked point with the engine's section
// normal; the scroll bar steps it along the normal, 0.1 a line, within
// -20 and 20; Apply takes typed values; Cancel removes the section and
// closes the dialog.
#pragma once

#include <functional>

#include "platform/dialog.h"

class SectionDlg : public PlatformDialog {
 public:
  // `onClose` closes the dialog's window for its owner.
  explicit SectionDlg(std::function<void()> onClose);
  // Takes the engine's picked point and normal again.
  void Refresh();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnCancel() override;

 private:
  void OnScroll();
  void Apply();
  // The plane point, the offset along the unit normal from the base point.
  void MovePlane();

  std::function<void()> onClose_;
  float base_[3] = {};
  float normal_[3] = {0, 0, 1};
  float point_[3] = {};
  float offset_ = 0;
};
