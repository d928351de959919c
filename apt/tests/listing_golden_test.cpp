// Every APT CL program in tests/data/ read by the listing tool gives the
// listing kept beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string ListingOf(const std::string& program) {
  const std::string command = "'" APT_LISTING_PROGRAM "' data/" + program;
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << program;
  }
  return output;
}

TEST(ListingGoldenTest, ProgramsGiveTheirListings) {
  int programs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("data")) {
    if (entry.path().extension() != ".apt") continue;
    ++programs;
    fs::path golden = entry.path();
    golden.replace_extension(".listing");
    EXPECT_EQ(ListingOf(entry.path().filename().string()), ReadText(golden)) << entry.path();
  }
  EXPECT_GT(programs, 0);
}

}  // namespace
