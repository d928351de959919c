#include "fuzz/fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apt/process_line.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"

namespace {

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(FuzzDirectory(), ignored);
}

}  // namespace

const std::string& FuzzDirectory() {
  // Never destroyed: the removal at exit still needs it.
  static const std::string* directory = [] {
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / ("kolbrane-fuzz-" + std::to_string(::getpid()))).string());
    std::filesystem::create_directories(*path);
    std::atexit(RemoveDirectory);
    return path;
  }();
  return *directory;
}

std::string FuzzInputFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = FuzzDirectory() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  return path;
}

void FuzzFreshEngine() {
  SetNcHost(nullptr);
  NcResetEngine();
  InitReaderTables();
  ncEngine.settings.DefaultDir = FuzzDirectory();
  ncEngine.settings.LogFile = FuzzDirectory() + "/verify.out";
}

std::string FuzzSplitFirstLine(const std::uint8_t*& data, std::size_t& size) {
  std::size_t end = 0;
  while (end < size && data[end] != '\n') ++end;
  std::string first(reinterpret_cast<const char*>(data), end);
  const std::size_t taken = end < size ? end + 1 : end;
  data += taken;
  size -= taken;
  return first;
}

std::vector<std::string> FuzzEntryNames(const std::uint8_t* data, std::size_t size, std::size_t most) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> names;
  for (std::string line; names.size() < most && std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    if (words >> keyword >> name && keyword == "Name") names.push_back(name);
  }
  return names;
}
