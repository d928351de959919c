// The model dialogs of the Model menu: a stock or fixture box or cylinder,
// and the scale, rotation and translation of the selected solids. Each
// edits the engine's pending values and hands them back to it.
#pragma once

#include <string>

#include "platform/dialog.h"

// "Create Box": two corners and the bounding-box offset. "Modify" ends
// with OK too, with the modify flag set: the caller replaces the selected
// solid instead of adding one.
class CreateBoxDlg : public PlatformDialog {
 public:
  // kind 1 stock, 2 fixture; modify offers "Modify" (a solid may be
  // replaced).
  CreateBoxDlg(int kind, bool modify);
  bool Modify() const { return modify_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  bool StoreValues();
  float corners_[6] = {-1, -1, -1, 1, 1, 1};
  float offset_ = 0;
  bool modify_;
};

// "Create Cylinder": two axis points and the diameter.
class CreateCylinderDlg : public PlatformDialog {
 public:
  CreateCylinderDlg(int kind, bool modify);
  bool Modify() const { return modify_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  bool StoreValues();
  float values_[7] = {};  // axis point 1, axis point 2, diameter
  bool modify_;
};

// "Scale": a factor typed or chosen from the unit conversions.
class ScaleDlg : public PlatformDialog {
 public:
  ScaleDlg();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  void Choose(int choice);
  int choice_ = -1;
  std::string factor_;
};

// "Rotate": an angle about X, Y or Z; "Apply" turns the selection at once.
class RotateDlg : public PlatformDialog {
 public:
  RotateDlg();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  bool StoreAngle();
  float angle_;
  int axis_ = 0;  // 0 x, 1 y, 2 z
};

// "Translate": an offset along X, Y and Z; "Apply" moves the selection at
// once.
class TranslateDlg : public PlatformDialog {
 public:
  TranslateDlg();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  bool StoreOffset();
  float offset_[3];
};
