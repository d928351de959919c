// Writes generated APT CL programs for the verdict comparison runs
// (scripts/verdict-corpus): COUNT programs of the seed as NNNN-kind.apt in
// DIR, with the tools.lib and holder.lib that their PPRINT/FORM and
// PPRINT/HOLDER statements name. Prints the programs' paths. SCALE (1 by
// default) draws them smaller: 0.25 writes the tests' short programs.
//
//   kolbrane_cl_corpus DIR COUNT [SEED [SCALE]]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/tests/support/cl_program_generator.h"

namespace {

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long count = argc >= 3 ? std::strtol(argv[2], &end, 10) : 0;
  if (argc < 3 || argc > 5 || *end != '\0' || count < 1 || count > 100000) {
    std::fprintf(stderr, "usage: kolbrane_cl_corpus DIR COUNT [SEED [SCALE]]\n");
    return 2;
  }
  std::uint64_t seed = kCorpusSeed;
  if (argc >= 4) {
    seed = std::strtoull(argv[3], &end, 10);
    if (*end != '\0') {
      std::fprintf(stderr, "the seed is a whole number: %s\n", argv[3]);
      return 2;
    }
  }
  double scale = 1.0;
  if (argc == 5) {
    scale = std::strtod(argv[4], &end);
    if (*end != '\0' || !(scale > 0.01 && scale <= 1.0)) {
      std::fprintf(stderr, "the scale is a number above 0.01 and at most 1: %s\n", argv[4]);
      return 2;
    }
  }
  const std::filesystem::path dir(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!WriteText(dir / "tools.lib", GeneratedCutterLibrary(scale)) ||
      !WriteText(dir / "holder.lib", GeneratedHolderLibrary(scale))) {
    std::fprintf(stderr, "%s: cannot be written\n", dir.c_str());
    return 2;
  }
  for (int index = 0; index < count; ++index) {
    const GeneratedProgram program = GenerateClProgram(seed, index, scale);
    const std::filesystem::path path = dir / (program.name + ".apt");
    if (!WriteText(path, program.text)) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 2;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
