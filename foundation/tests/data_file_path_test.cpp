/*
 * Puts a single file, Parts/Column.stl, in a temporary directory and checks the name
 * ResolveDataFileName gives for several spellings of it. Backslashes come back as slashes. Where
 * nothing matches, the name is otherwise returned as written, and an empty name stays empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/data_file_path.h"
#include "test_support/temp_directory.h"

TEST(DataFilePath, BackslashesAndCaseFindTheFileOnDisk) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.File("Parts"));
  WriteWholeFile(dir.File("Parts/Column.stl"), "solid\n");
  const std::string root = dir.Path();
  const struct {
    std::string written;
    std::string found;
  } cases[] = {
      {root + "\\Parts\\Column.stl", root + "/Parts/Column.stl"},
      {root + "/Parts/COLUMN.STL", root + "/Parts/Column.stl"},
      {root + "\\Parts\\column.stl", root + "/Parts/Column.stl"},
      // Only the last name is matched without regard to case.
      {root + "/parts/column.stl", root + "/parts/column.stl"},
      {root + "\\Parts\\Missing.stl", root + "/Parts/Missing.stl"},
      {"", ""},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ResolveDataFileName(each.written), each.found) << each.written;
  }
}
