#include "machine/program_runner.h"

#include <memory>

namespace {

std::unique_ptr<NcProgramRunner> runner;

}  // namespace

NcProgramRunner* ProgramRunner() { return runner.get(); }

void RecreateProgramRunner() { runner = std::make_unique<NcProgramRunner>(); }

void DeleteProgramRunner() { runner.reset(); }
