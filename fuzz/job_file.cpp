// A job file read, its stock and fixture records built, written back and
// read again.
#include "fuzz/fuzz_input.h"
#include "gcode/gcode_job.h"
#include "gcode/job_stock_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  GcodeJob job;
  if (job.Read(FuzzInputFile(data, size, "part.job")) != 1) return 0;
  ReadJobStockFixture(job);
  ClearPendingJobSolids();
  const std::string copy = FuzzDirectory() + "/copy.job";
  if (job.Write(copy) == 1) GcodeJob().Read(copy);
  return 0;
}
