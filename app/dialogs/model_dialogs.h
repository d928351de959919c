// The model dialogs of the Model menu: a stock or fixture box or cylinder,
// and the scale, rotation and translation of the selected solids. Each
// edits the engine's pending values and hands them back to it.
#pragma once

#include <string>

#include "platform/dialog.h"

// The box and cylinder dialogs: OK and "Modify" store the values in the
// engine and, when the engine can make a solid of them, end with OK; values
// it would refuse are told in a message and the dialog stays open. They end "Modify" with the modify flag set (the caller
// then replaces the selected solid instead of adding one); the fit button
// proposes values from the toolpath's extent.
class StockSolidDlg : public PlatformDialog {
 public:
  bool Modify() const { return modify_; }

 protected:
  // offerModify enables "Modify" (a solid may be replaced).
  StockSolidDlg(DialogTemplate layout, bool offerModify);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  virtual void LoadFromEngine() = 0;
  virtual void StoreInEngine() = 0;
  virtual void FitToToolpath() = 0;
  // Why the stored values make no solid; "" when they do.
  virtual std::string Refusal() const = 0;

 private:
  bool StoreValues();
  // Stores the values and ends with OK unless they are refused.
  void EndWithValues();
  bool offerModify_;
  bool modify_ = false;
};

// "Create Box": two corners and the bounding-box offset.
class CreateBoxDlg : public StockSolidDlg {
 public:
  // kind 1 stock, 2 fixture.
  CreateBoxDlg(int kind, bool modify);

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void LoadFromEngine() override;
  void StoreInEngine() override;
  void FitToToolpath() override;
  std::string Refusal() const override;

 private:
  float corners_[6] = {-1, -1, -1, 1, 1, 1};
  float offset_ = 0;
};

// "Create Cylinder": two axis points and the diameter; "Modify" is never
// offered.
class CreateCylinderDlg : public StockSolidDlg {
 public:
  CreateCylinderDlg(int kind, bool modify);

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void LoadFromEngine() override;
  void StoreInEngine() override;
  void FitToToolpath() override;
  std::string Refusal() const override;

 private:
  float values_[7] = {};  // axis point 1, axis point 2, diameter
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
