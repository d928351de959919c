// inc2cl [file.inc [file.cl]]: translates a Vozidud INC file (by default
// "sample.inc") into an APT CL file, by default of the same name with
// extension "cl".
#include <cstdio>
#include <string>

#include "apt/inc_converter.h"
#include "foundation/replaced_file.h"

int main(int argc, char** argv) {
  if (argc > 3) {
    std::fprintf(stderr, "usage: inc2cl [file.inc [file.cl]]\n");
    return 2;
  }
  IncConverterInit(argv[0]);
  // A translation stopped by a signal leaves no half-written CL file.
  RemoveTemporaryFilesOnSignals();
  const std::string input = argc > 1 ? argv[1] : "sample.inc";
  const std::string output = argc > 2 ? argv[2] : IncSetExtension(input, "cl", true);
  const bool converted = IncTestDriver(input, output) == 1;
  IncReportResult(!converted, input, output);
  return converted ? 0 : 1;
}
