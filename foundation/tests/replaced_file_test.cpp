#include "foundation/replaced_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

namespace {

const std::string kPrevious = "the previous contents\n";

std::size_t FileCount(const TempDirectory& dir) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++count;
  return count;
}

TEST(ReplacedFile, ReplacesTheFileOnlyOnCommitKeepingItsPermissions) {
  TempDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteWholeFile(path, kPrevious);
  ::chmod(path.c_str(), 0640);
  {
    ReplacedFile file(path);
    std::FILE* stream = file.Open();
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    EXPECT_EQ(ReadWholeFile(path), kPrevious);  // not before the commit
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadWholeFile(path), "new");
  struct stat status;
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(FileCount(dir), 1u);
}

TEST(ReplacedFile, WithoutCommitThePreviousFileStaysAndNothingIsLeftBeside) {
  TempDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteWholeFile(path, kPrevious);
  {
    ReplacedFile file(path);
    std::fputs("abandoned", file.Open());
  }
  EXPECT_EQ(ReadWholeFile(path), kPrevious);
  EXPECT_EQ(FileCount(dir), 1u);
}

// Completed contents wait beside the target under a name of their own:
// another writer of the target putting its contents in place meanwhile
// changes neither them nor where they are, and the last to be put in
// place stays.
TEST(ReplacedFile, CompletedContentsWaitBesideTheTargetUntilPutInPlace) {
  TempDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteWholeFile(path, kPrevious);
  ReplacedFile file(path);
  std::fputs("new", file.Open());
  ASSERT_TRUE(file.Complete());
  const std::string written = file.WrittenPath();
  EXPECT_EQ(std::filesystem::path(written).parent_path(), dir.Path());
  EXPECT_EQ(ReadWholeFile(path), kPrevious);
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(path, "another writer's", error)) << error;
  EXPECT_EQ(ReadWholeFile(path), "another writer's");
  EXPECT_EQ(ReadWholeFile(written), "new");
  ASSERT_TRUE(file.PutInPlace()) << file.Error();
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(FileCount(dir), 1u);
}

// A target that became a directory while the contents waited: they are
// dropped with the reason, and the directory stays.
TEST(ReplacedFile, ContentsThatCannotTakeTheirPlaceAreDroppedWithTheReason) {
  TempDirectory dir;
  const std::string path = dir.File("out.txt");
  ReplacedFile file(path);
  std::fputs("new", file.Open());
  ASSERT_TRUE(file.Complete());
  std::filesystem::create_directory(path);
  EXPECT_FALSE(file.PutInPlace());
  EXPECT_EQ(file.Error(), std::strerror(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(FileCount(dir), 1u);
}

// A disk that fills up part way through the new contents.
TEST(ReplacedFile, AFailedWriteKeepsThePreviousFileAndTellsWhy) {
  TempDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteWholeFile(path, kPrevious);
  std::string error;
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(ReplaceFileContents(path, std::string(100000, 'x'), error));
  }
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(ReadWholeFile(path), kPrevious);
  EXPECT_EQ(FileCount(dir), 1u);
}

TEST(ReplacedFile, AFileThatCannotBeMadeTellsWhy) {
  TempDirectory dir;
  std::string error;
  EXPECT_FALSE(ReplaceFileContents(dir.File("missing/out.txt"), "x", error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_FALSE(ReplaceFileContents(dir.Path(), "x", error));
  EXPECT_EQ(error, "Is a directory");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReplaceFileContents(dir.File("pipe"), "x", error));
  EXPECT_EQ(error, "Is a named pipe");
  EXPECT_FALSE(ReplaceFileContents("", "x", error));
  EXPECT_FALSE(error.empty());
}

// A device cannot be replaced: it is written in place, and a full one
// reports its error.
TEST(ReplacedFile, ADeviceIsWrittenInPlace) {
  std::string error;
  EXPECT_TRUE(ReplaceFileContents("/dev/null", "x", error));
  EXPECT_FALSE(ReplaceFileContents("/dev/full", "x", error));
  EXPECT_EQ(error, std::strerror(ENOSPC));
}

// A link stays a link; the file it leads to gets the new contents.
TEST(ReplacedFile, ALinkedFileIsReplacedThroughItsLink) {
  TempDirectory dir;
  WriteWholeFile(dir.File("real.txt"), kPrevious);
  std::filesystem::create_symlink(dir.File("real.txt"), dir.File("link.txt"));
  std::string error;
  ASSERT_TRUE(ReplaceFileContents(dir.File("link.txt"), "new", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  EXPECT_EQ(ReadWholeFile(dir.File("real.txt")), "new");
}

}  // namespace
