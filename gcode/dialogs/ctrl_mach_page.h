// The Controller / Machine page of the NC Job Data sheet: the controller
// configuration file and its name, the multi-axis machine file and name,
// the machine type and the number of axes. The browse buttons put the
// chosen controller or machine into the job at once.
#pragma once

#include <string>

#include "gcode/dialogs/gcode_job_page.h"

class PlCtrlMachPage : public GcodeJobPage {
 public:
  explicit PlCtrlMachPage(GcodeJob& job);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void Collect() override;

 private:
  void ChooseController();
  void ChooseMachine();
  void AxesChanged();
  void EnableMachineControls(bool enable);

  std::string controllerFile_;
  std::string controllerName_;
  std::string machineFile_;
  std::string machineName_;
  int type_ = -1;
  int axes_ = -1;  // number of axes - 2
};
