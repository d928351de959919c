#include "machine/machine_files.h"

#include <filesystem>

#include "foundation/data_file_path.h"
#include "machine/machine.h"

std::vector<std::string> MachineFilesOf(const std::string& model) {
  const std::filesystem::path folder = std::filesystem::path(model).parent_path();
  const std::string data = ResolveDataFileName((folder / "machine.dat").string());
  std::vector<std::string> files{model, data};
  Machine machine;
  if (machine.ReadParameters(data.c_str()) != 1) return files;
  // Separated as the loader separates them.
  const std::string names = machine.axisNames.Text();
  for (std::size_t at = names.find_first_not_of(" ,\t\n"); at != std::string::npos && files.size() < 2 + kMaxAxisNames;
       at = names.find_first_not_of(" ,\t\n", at)) {
    const std::size_t end = names.find_first_of(" ,\t\n", at);
    files.push_back(ResolveDataFileName((folder / (names.substr(at, end - at) + ".dat")).string()));
    at = end;
  }
  return files;
}
