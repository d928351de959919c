#include "foundation/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "test_support/temp_directory.h"

namespace {

TEST(RegularFile, OpensARegularFile) {
  TempDirectory dir;
  WriteWholeFile(dir.File("a.txt"), "text");
  std::string reason;
  std::FILE* file = OpenRegularFile(dir.File("a.txt"), "r", reason);
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
  EXPECT_STREQ(text, "text");
  std::fclose(file);
  EXPECT_EQ(NotRegularFileText(dir.File("a.txt")), "");
  EXPECT_EQ(RegularFileProblem(dir.File("a.txt")), "");
  const std::string bytes = std::string(100000, 'x') + std::string(3, '\0') + "end";
  WriteWholeFile(dir.File("b.bin"), bytes);
  std::string whole = "left over";
  EXPECT_TRUE(ReadRegularFile(dir.File("b.bin"), whole, reason));
  EXPECT_EQ(whole, bytes);
}

// A named pipe is refused at once rather than waiting for a writer.
TEST(RegularFile, RefusesWhatIsNoRegularFileNamingItsKind) {
  TempDirectory dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.File("pipe"), "Is a named pipe"},
      {dir.Path(), "Is a directory"},
      {"/dev/null", "Is a device"},
      {dir.File("missing"), std::strerror(ENOENT)},
  };
  for (const auto& each : cases) {
    std::string reason;
    EXPECT_EQ(OpenRegularFile(each.path, "rb", reason), nullptr) << each.path;
    EXPECT_EQ(reason, each.reason) << each.path;
    EXPECT_EQ(RegularFileProblem(each.path), each.reason) << each.path;
    std::string text;
    EXPECT_FALSE(ReadRegularFile(each.path, text, reason)) << each.path;
    EXPECT_EQ(reason, each.reason) << each.path;
  }
  EXPECT_EQ(NotRegularFileText(dir.File("pipe")), "Is a named pipe");
  EXPECT_EQ(NotRegularFileText(dir.File("missing")), "");
}

// A binary file is told by its first block, without reading it through:
// a 2 GB file of NUL bytes is refused at once, a text with a stray NUL or
// control character is text.
TEST(RegularFile, ATextOpenRefusesBinaryDataInTheFirstBlock) {
  TempDirectory dir;
  WriteWholeFile(dir.File("text.nc"), std::string("G0 X1\nG1 X3\0 Y5\n\x01 control characters\n", 37));
  WriteWholeFile(dir.File("late.nc"), std::string(5000, 'x') + std::string(100, '\0'));
  WriteWholeFile(dir.File("zeros.nc"), "");
  ASSERT_EQ(::truncate(dir.File("zeros.nc").c_str(), 2LL << 30), 0);
  for (const char* name : {"text.nc", "late.nc"}) {
    std::string reason;
    std::FILE* file = OpenRegularTextFile(dir.File(name), "r", reason);
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(std::fgetc(file), name[0] == 't' ? 'G' : 'x');  // the block check kept the position
    std::fclose(file);
  }
  std::string reason;
  EXPECT_EQ(OpenRegularTextFile(dir.File("zeros.nc"), "r", reason), nullptr);
  EXPECT_EQ(reason, "Holds binary (non-text) data");
  EXPECT_EQ(OpenRegularTextFile(dir.Path(), "r", reason), nullptr);
  EXPECT_EQ(reason, "Is a directory");
}

// A UTF-8 byte-order mark an editor put before the first line is no part of
// the text; the same bytes later on, or a part of them, are.
TEST(RegularFile, ATextOpenPassesOverAByteOrderMarkAtTheStart) {
  TempDirectory dir;
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFStockBox 0\n", "StockBox 0\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBBX\n", "\xEF\xBBX\n"},
      {"A\xEF\xBB\xBF\n", "A\xEF\xBB\xBF\n"},
      {"ab", "ab"},
  };
  for (const auto& [bytes, text] : cases) {
    WriteWholeFile(dir.File("t.txt"), bytes);
    std::string reason;
    std::FILE* file = OpenRegularTextFile(dir.File("t.txt"), "r", reason);
    ASSERT_NE(file, nullptr) << bytes;
    char read[32] = {};
    EXPECT_EQ(std::string(read, std::fread(read, 1, sizeof read, file)), text) << bytes;
    std::fclose(file);
  }
}

}  // namespace
