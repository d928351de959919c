#include "gcode/job_confirmation.h"

#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_job.h"

void TakeJobController(GcodeJob& job) {
  if (job.controllerFile.empty()) job.controllerFile = kStandardControllerFile;
  std::string name;
  ControllerConfig::ReadHeader(job.controllerFile, name);
  job.controllerName = name.empty() ? kStandardControllerName : name;
}

void FillUnsetToolValues(GcodeJob& job) {
  const SystemDefaults& s = ncEngine.settings;
  const auto fill = [](float& value, float setting) {
    if (value == 0.0f) value = setting;
  };
  const int count = std::clamp(job.toolCount, 0, kJobTools);
  for (int i = 0; i < count; ++i) {
    JobTool& slot = job.tools[i];
    fill(slot.diameter, s.toolDia);
    fill(slot.cornerRadius, s.toolRadius);
    fill(slot.eLength, s.toolElength);
    fill(slot.fLength, s.toolFlength);
    fill(slot.bottomAngle, s.toolAlpha);
    fill(slot.sideAngle, s.toolBeta);
    fill(slot.height, s.toolHeight);
    fill(slot.inscribedDiameter, s.DiamondInscribedCircle);
    fill(slot.noseAngleOrWidth, s.DiamondNoseAngle);
    fill(slot.mountingAngleOrLength, s.DiamondMountAngle);
    if (slot.sides == 0) slot.sides = 16;
  }
}

int JobMachineTypeIndex(const GcodeJob& job) {
  return job.operation >= 1 && job.operation <= 4 ? job.operation : 0;
}

void ConfirmJobUnchanged(GcodeJob& job) {
  FillUnsetToolValues(job);
  TakeJobController(job);
  job.operation = JobMachineTypeIndex(job);
}
