// gcode2cl [-c controller.qvn] [-j job.job] program.nc [output.cl]: converts
// a G-code program to APT CL under a controller file (the job's when none is
// given, when neither names one the standard ISO.QVN of the current
// directory, and the built-in ISO controller without it) and a job file
// (without one, a job filled from the program's tool words). The CL file is by default the
// program's name with extension "cl"; the emulator's log "PL.log" is
// written to the current directory. A job of more than three axes converts
// with the kinematics of its machine file, and the output says so. A CL
// file that cannot be written whole leaves the previous one as it was, and
// the exit status is 1; so is it for a job file that cannot be read (one
// without a job record, or with a bad record: the reason is printed), for a
// controller file that is not one, for a log that could not be written and
// for a CL file or log that is the program, the job file, the controller
// file or the machine file itself, and for a CL file of that name that
// another system wrote (nothing is written then).
#include <csignal>
#include <iostream>
#include <string>

#include "foundation/replaced_file.h"
#include "gcode/gcode_emulator.h"
#include "gcode/job_confirmation.h"

namespace {

int Usage() {
  std::cerr << "usage: gcode2cl [-c controller.qvn] [-j job.job] program.nc [output.cl]\n";
  return 2;
}

std::string ClNameOf(const std::string& program) {
  const std::size_t dot = program.find_last_of('.');
  const std::size_t slash = program.find_last_of('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? program.substr(0, dot) : program) + ".cl";
}

}  // namespace

int main(int argc, char** argv) {
  std::string controller, jobFile, program, output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-c" || arg == "-j") && i + 1 < argc) {
      (arg == "-c" ? controller : jobFile) = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (program.empty()) {
      program = arg;
    } else if (output.empty()) {
      output = arg;
    } else {
      return Usage();
    }
  }
  if (program.empty()) return Usage();
  // A file-size limit fails the write, which is reported, instead of
  // ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // A conversion stopped by a signal leaves no half-written CL file or log.
  RemoveTemporaryFilesOnSignals();
  if (output.empty()) output = ClNameOf(program);

  // Without a job file the job is filled from the program's own tool, D, H
  // and M6 words, as when a program is opened alone.
  GcodeJob job;
  if (jobFile.empty() ? job.ScanProgramTools(program) == -1 : job.Read(jobFile) != 1) {
    const std::string reason = jobFile.empty() ? std::string() : job.FileError();
    std::cerr << "cannot read " << (jobFile.empty() ? program : jobFile) << (reason.empty() ? "" : ": " + reason)
              << "\n";
    return 1;
  }
  GcodeEmulator emulator;
  emulator.SetJob(&job);
  if (controller.empty()) controller = job.controllerFile;
  if (controller.empty()) {
    // As in every run of a job that names no controller: the standard
    // file of the current directory, else the built-in ISO controller,
    // and a standard file that is there but cannot be read is named in
    // PL.log.
    emulator.LoadController(kStandardControllerFile);
  } else {
    const std::string problem = ControllerConfig::FileProblem(controller);
    if (!problem.empty() || emulator.LoadController(controller) == -1) {
      std::cerr << "cannot read the controller file " << controller << (problem.empty() ? "" : ": " + problem) << "\n";
      return 1;
    }
  }
  // A job of more than three axes converts with its machine's kinematics,
  // the machine file found beside the job.
  if (job.numberOfAxes > 3) {
    const std::string machineFile = job.PathBesideJob(job.machineFile);
    emulator.LoadMachine(machineFile);
    if (!emulator.HasMachine()) {
      const std::string& reason = emulator.MachineError();
      std::cerr << "cannot read the machine file " << machineFile << " of a " << job.numberOfAxes
                << "-axis job" << (reason.empty() ? "" : ": " + reason) << "\n";
      return 1;
    }
    std::cout << "kinematics from the machine file " << machineFile << "\n";
  }
  if (emulator.ConvertFile(program, output) != 1) {
    std::cerr << "cannot write " << output << ": " << emulator.OutputError() << "\n";
    // Refused for another system's CL file of that name, which stays.
    if (emulator.OutputError().rfind(output + " is kept", 0) == 0)
      std::cerr << "name another CL file after the program: gcode2cl ... " << program << " OTHER.cl\n";
    return 1;
  }
  if (!emulator.LogError().empty()) {
    std::cerr << "cannot write PL.log: " << emulator.LogError() << "\n";
    return 1;
  }
  return 0;
}
