// The files a run of a program or job reads, named before the run writes
// anything, so that a tool (kolbrane_run, a window started with "-RUN")
// can keep its logs, images and CL files off them.
#pragma once

#include <string>
#include <vector>

#include "foundation/same_file.h"

// The program and the controller file, and for a job file the files it
// names: its program and controller file, and the model, machine.dat and
// axis files of its machines, named from the job's folder as the job's
// path gives it. A job that cannot be read adds none (its road says why).
std::vector<RunFile> RunInputFiles(const std::string& program, const std::string& controller, bool jobFile);
