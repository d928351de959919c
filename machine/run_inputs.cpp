#include "machine/run_inputs.h"

#include "gcode/gcode_job.h"
#include "machine/machine_files.h"

namespace {

// A machine is read from its model, its machine.dat and its axis files.
void AddMachineFiles(std::vector<RunFile>& inputs, const std::string& modelRole, const std::string& model) {
  if (model.empty()) return;
  const std::vector<std::string> files = MachineFilesOf(model);
  for (std::size_t n = 0; n < files.size(); ++n)
    inputs.push_back({n == 0 ? modelRole : n == 1 ? "machine data file" : "machine axis file", files[n]});
}

}  // namespace

std::vector<RunFile> RunInputFiles(const std::string& program, const std::string& controller, bool jobFile) {
  std::vector<RunFile> inputs{{"program", program}, {"controller file", controller}};
  GcodeJob job;
  if (!jobFile || job.Read(program) != 1) return inputs;
  inputs.push_back({"job's program", job.ProgramPath()});
  inputs.push_back({"job's controller file", job.controllerFile});
  AddMachineFiles(inputs, "job's machine file", job.PathBesideJob(job.machineFile));
  AddMachineFiles(inputs, "machine model file", job.IntegratedMachinePath());
  return inputs;
}
