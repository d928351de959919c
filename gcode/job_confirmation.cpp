#include "gcode/job_confirmation.h"

#include <string>

#include "gcode/controller_config.h"
#include "gcode/gcode_job.h"

void TakeJobController(GcodeJob& job) {
  if (job.controllerFile.empty()) job.controllerFile = kStandardControllerFile;
  std::string name;
  ControllerConfig::ReadHeader(job.controllerFile, name);
  job.controllerName = name.empty() ? kStandardControllerName : name;
}

int JobMachineTypeIndex(const GcodeJob& job) {
  return job.operation >= 1 && job.operation <= 4 ? job.operation : 0;
}

void ConfirmJobUnchanged(GcodeJob& job) {
  TakeJobController(job);
  job.operation = JobMachineTypeIndex(job);
}
