// The magnifier: a modeless tool window, "Zoom View", that shows the part
// of the current verification view under the lens enlarged 1 to 32 times.
// The factor is set with a scroll bar or typed; a zoom box dragged in the
// view is shown whole, at the largest factor that fits it. It opens on
// the middle of the view.
#pragma once

#include <memory>

#include "platform/dialog.h"

class MagnifierPicture;

class MagnifierDlg : public PlatformDialog {
 public:
  MagnifierDlg();
  ~MagnifierDlg() override;

  static constexpr int kScrollBarId = 1105;
  static constexpr int kFactorId = 1106;
  static constexpr int kPictureId = 1107;
  static constexpr int kCloseId = 1;

  // The scroll bar and the field show the factor of the lens.
  void ShowLensFactor();
  // The picture shows nothing until the lens shows the view again: the
  // part it showed is gone.
  void ClearPicture();

 protected:
  bool OnInitDialog() override;
  // Close and the close box ask the main frame to close the magnifier.
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnFactorTyped();
  void OnScroll();
  // The new factor into the fields, the lens and the picture.
  void ApplyFactor(int factor, bool frameShown);

  std::unique_ptr<MagnifierPicture> picture_;
};
