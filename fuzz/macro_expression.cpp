// A custom macro expression evaluated from each position a reader may
// start at.
#include <string>

#include "gcode/gcode_emulator.h"
#include "gcode/macro_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GcodeEmulator emulator;
  MacroInterpreter macro{emulator};
  std::size_t pos = 0;
  macro.Evaluate(text, pos);
  macro.inIf = true;
  pos = 0;
  macro.Evaluate(text, pos);
  return 0;
}
