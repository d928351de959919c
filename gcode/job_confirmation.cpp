#include "gcode/job_confirmation.h"

#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "gcode/controller_config.h"
#include "gcode/gcode_job.h"

void TakeJobController(GcodeJob& job) {
  if (job.controllerFile.empty()) {
    job.controllerFile = kStandardControllerFile;
    job.standardController = true;
  }
  std::string name;
  ControllerConfig::ReadHeader(job.controllerFile, name);
  job.controllerName = name.empty() ? kStandardControllerName : name;
}

void FillUnsetToolValues(GcodeJob& job) {
  const SystemDefaults& s = ncEngine.settings;
  // The defaults are held in the verifier's unit, the tools in the
  // program's: an inch program after a millimetre one gets inches.
  const bool defaultsInch = s.InchUnits != 0;
  const float length = job.programUnit == kJobUnitUnknown || (job.programUnit == kJobUnitInch) == defaultsInch
                           ? 1.0f
                           : (defaultsInch ? 25.4f : 1.0f / 25.4f);
  const auto fill = [](float& value, float setting) {
    if (value == 0.0f) value = setting;
  };
  const int count = std::clamp(job.toolCount, 0, kJobTools);
  for (int i = 0; i < count; ++i) {
    JobTool& slot = job.tools[i];
    fill(slot.diameter, s.toolDia * length);
    fill(slot.cornerRadius, s.toolRadius * length);
    fill(slot.eLength, s.toolElength * length);
    fill(slot.fLength, s.toolFlength * length);
    fill(slot.bottomAngle, s.toolAlpha);
    fill(slot.sideAngle, s.toolBeta);
    fill(slot.height, s.toolHeight * length);
    fill(slot.inscribedDiameter, s.DiamondInscribedCircle * length);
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
