// inc2cl [file.inc]: translates a Vozidud INC file (by default
// "sample.inc") into the APT CL file of the same name with extension "cl".
#include <string>

#include "apt/inc_converter.h"
#include "foundation/replaced_file.h"

int main(int argc, char** argv) {
  IncConverterInit(argv[0]);
  // A translation stopped by a signal leaves no half-written CL file.
  RemoveTemporaryFilesOnSignals();
  std::string input = argc > 1 ? argv[1] : "sample.inc";
  std::string output;
  bool converted = IncTestDriver(input, &output) == 1;
  IncReportResult(!converted, input, output);
  return converted ? 0 : 1;
}
