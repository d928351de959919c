// The files a machine is read from, named before any of them is read, so
// that a tool can keep its outputs off them: the model file, the machine
// data file beside it and the axis files that data file names.
#pragma once

#include <string>
#include <vector>

// The model, its folder's machine.dat and one file NAME.dat in that folder
// for each name of machine.dat's AxisNames, each as the loader finds it
// (without regard to case). A machine.dat that cannot be read names no
// axis files.
std::vector<std::string> MachineFilesOf(const std::string& model);
