// Runs a reader target over the inputs named on the command line (files,
// or directories of files) once each, for builds without the fuzzing
// engine. Exits non-zero when a name cannot be read.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path name(argv[i]);
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(name, error))
        if (entry.is_regular_file()) inputs += RunFile(entry.path()) ? 1 : 0;
    } else if (RunFile(name)) {
      ++inputs;
    } else {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  }
  std::printf("%d inputs run\n", inputs);
  return 0;
}
