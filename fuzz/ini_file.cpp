// The settings' ini file: read, changed, saved and read again, the second
// reading giving the changed value.
#include <cstdlib>

#include "settings/ini_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NcIniFile profile;
  if (!profile.Load(FuzzInputFile(data, size, "kolbrane.ini"))) return 0;
  const std::string copy = FuzzDirectory() + "/copy.ini";
  profile.WriteString("KolbraneResources", "LogFile", "verify.out");
  if (!profile.Save(copy)) return 0;
  NcIniFile again;
  if (!again.Load(copy) || again.GetString("KolbraneResources", "LogFile") != "verify.out") std::abort();
  return 0;
}
